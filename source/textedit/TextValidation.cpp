// The check of a text against the box's length, case mode and data type, in the user's locale.
#include "textedit/TextCase.h"
#include "TextEditCodes.h"
#include "general/LocaleNumber.h"
#include "general/ResultCodes.h"
#include "general/protocol/WindowTypes.h"
#include "textedit/CTextBox.h"
#include "vomos/LocFormatters.h"

namespace {

constexpr uint32_t kCurrencyFlags = 257;

// An answer of "empty" from a formatter counts as valid.
uint32_t parseAnswer(uint32_t answer)
{
    return answer == LOC_PARSE_EMPTY ? VR_OK : answer;
}

} // namespace

// Returns VR_OK or the reason for refusal. Only free text is altered, by its case mode; the other
// types are just checked. An empty text passes for every type.
uint32_t CTextBox::ValidateText(std::string& text, bool applyMaxLengthAlways)
{
    if (text.empty())
        return VR_OK;
    CWindow* parent = GetParent();
    const bool comboEdit = m_embeddedEdit && parent && parent->GetType() == WindowType::ComboBox;
    // A limit of zero or less means none. The edit part of a combo box is exempt unless the caller
    // asks for the limit.
    if ((applyMaxLengthAlways || !comboEdit) && m_maxLength > 0 && text.size() > static_cast<std::size_t>(m_maxLength))
        return VR_TEXT_TOO_LONG;
    const auto length = static_cast<uint32_t>(text.size());
    switch (m_dataType) {
    case TEXT_TYPE_FREE:
        // These modes need a letter to work on, so "1abc" is refused.
        if ((m_case == 3 || m_case == 4) && !IsLetter8(static_cast<uint8_t>(text[0])))
            return VR_NOT_A_LETTER;
        ApplyCaseMode(text, m_case);
        return VR_OK;
    case TEXT_TYPE_UNSIGNED:
    case TEXT_TYPE_SIGNED:
        return ParseLocaleNumber(text.c_str(), m_dataType == TEXT_TYPE_SIGNED, m_maxLength, m_decimals);
    case TEXT_TYPE_CURRENCY: {
        const LocCurrencyFormatter formatter;
        if (!formatter.isReady())
            return VR_LOCALE_NOT_READY;
        double number = 0;
        uint32_t position = 0;
        // Two is taken off the limit for the parser: 10 becomes 8. Without a limit -1 is passed.
        return parseAnswer(formatter.parse(kCurrencyFlags, m_maxLength > 0 ? m_maxLength - 2 : -1, m_decimals,
                                           text.c_str(), length, &number, &position));
    }
    case TEXT_TYPE_SHORT_DATE:
    case TEXT_TYPE_LONG_DATE: {
        const LocDateFormatter formatter;
        if (!formatter.isReady())
            return VR_LOCALE_NOT_READY;
        // The parsed date is dropped; only the answer counts, as with the currency and time
        // values.
        LocDate date{};
        uint32_t position = 0;
        return parseAnswer(m_dataType == TEXT_TYPE_SHORT_DATE
                               ? formatter.parseShort(text.c_str(), length, &date, &position)
                               : formatter.parseLong(text.c_str(), length, &date, &position));
    }
    case TEXT_TYPE_TIME: {
        const LocTimeFormatter formatter;
        if (!formatter.isReady())
            return VR_LOCALE_NOT_READY;
        LocTime time{};
        uint32_t position = 0;
        return parseAnswer(formatter.parse(text.c_str(), length, &time, &position));
    }
    default:
        // An unknown data type accepts the text unchanged.
        return VR_OK;
    }
}
