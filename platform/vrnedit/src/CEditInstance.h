#pragma once
// One instance of the engine: a view on a document with its styler, key map and settings, and the
// dispatch of the request vocabulary onto them.
#include "CEditHost.h"
#include "CEditKeyMap.h"
#include "CEditStyler.h"
#include "CEditView.h"

#include <array>
#include <cstdint>
#include <map>
#include <string>

class CEditInstance {
public:
    CEditInstance(void* control, VrnEditHostCallback callback);

    // The host may hand another callback with each call; drawing goes to the latest.
    void Rebind(void* control, VrnEditHostCallback callback) { m_host.Rebind(control, callback); }
    uint32_t Request(uint32_t request, uint32_t wParam, uint64_t* block, int32_t* result);
    // The raw message path: only the whitelist, values as plain integers.
    uint32_t Direct(uint32_t message, int64_t wParam, int64_t lParam, int64_t* result);
    static bool RawAllowed(uint32_t message);

    CEditView& View() { return m_view; }
    CEditStyler& Styler() { return m_styler; }
    const CEditKeyMap& KeyMap() const { return m_keys; }

    // The application-wide requests, without an instance.
    static uint32_t AppRequest(uint32_t request, uint32_t wParam, uint64_t* block, int32_t* result);

private:
    struct SSearch {
        std::string text;
        std::string replacement;
        int32_t flags = 0;      // SEARCH_MATCH_CASE, SEARCH_WHOLE_WORD, SEARCH_REGEX
        int32_t direction = 1;  // -1 backwards, 0 from the start, 1 forwards
        int32_t scope = 0;      // 1 wraps around
        int32_t marker = 0;
        bool select = true;
        bool clearMarks = false;
    };

    uint32_t Dispatch(uint32_t request, uint32_t wParam, uint64_t* block, int32_t& result);
    bool TableSetting(uint32_t request, uint32_t wParam, int32_t& result, uint32_t& answer);
    void ApplyValue(uint32_t setRequest, int32_t value);
    void ApplySharedSettings();
    void TakeSharedKeywords();
    void AddText(uint32_t mode, const std::string& text);
    static constexpr int32_t SEARCH_MATCH_CASE = 1;
    static constexpr int32_t SEARCH_WHOLE_WORD = 2;
    static constexpr int32_t SEARCH_REGEX = 4;
    // Steps a search request may take before it gives up (a literal's compared bytes, a pattern's threads).
    static constexpr uint64_t SEARCH_BUDGET = 10000000;

    uint32_t Find(const SSearch& search, int32_t& result);
    // The match's position from from, or -1; length gets the match's length.
    int64_t Search(const SSearch& search, int64_t from, int direction, int64_t& length) const;
    int64_t SearchPattern(const SSearch& search, int64_t from, int direction, int64_t& length) const;
    // A search request's budget, and its answer: 15612 with a log line when it stopped early.
    uint32_t BeginSearch();
    uint32_t EndSearch() const;
    bool WholeWordAt(int64_t position, int64_t length) const;
    std::string WordAt(int64_t position) const;
    void RecordKey(const std::string& entry);
    void Play(const std::string& recording);
    uint32_t Key(uint32_t key, uint32_t modifiers);
    void Edited();

    CEditHost m_host;
    CEditStyler m_styler;
    CEditView m_view;
    CEditKeyMap m_keys;
    std::map<uint32_t, int32_t> m_values;
    std::array<std::string, 32> m_clipBuffers;
    SSearch m_search;
    std::string m_smartIndentWords;
    std::string m_recording;
    bool m_recordingOn = false;
    bool m_loading = false;
    bool m_coupled = false;
    bool m_partner = false;
    int32_t m_mouseX = 0;
    int32_t m_mouseY = 0;
    bool m_mouseDown = false;
    bool m_rectangleDrag = false;
    uint64_t m_sharedGeneration = 0;
    mutable uint64_t m_searchBudget = SEARCH_BUDGET;
    mutable bool m_searchStopped = false;
};
