// The message catalogue: every text the utility library can give by number, sorted by number.
// Texts are single-byte Windows-1252; placeholders stay for the caller to fill in.
#include "MessageTextTable.h"

#include <algorithm>
#include <array>

namespace {

// The element type and the count are deduced from the rows, so a new row needs no size changed,
// but each must spell out VomMessageEntry. Place a row by its number, not its subject: 14094 and
// 14095 speak of menus and scroll bars, yet stand under the number checks because they follow
// 14079. Two numbers may share a text, as 14074 and 14194 do, but a number may occur once only.
// FindMessageText answers the file error range of the OS library before it searches here, so a row
// with a number from that range would never be read.
constexpr std::array kMessages = {
    // Start-up of the program
    VomMessageEntry{125, "The configuration module is not ready."},
    VomMessageEntry{1006, "The library cannot be loaded."},
    VomMessageEntry{1008, "An entry point of the library is missing."},
    VomMessageEntry{1035, "The encryption hook library name is too long."},
    VomMessageEntry{1214, "The application name is not valid."},

    // Locale formatters of the OS library
    VomMessageEntry{1459, "The locale number formatter is not available."},

    // Encryption of the server connection
    VomMessageEntry{1704, "Checksum mismatch after decryption."},
    VomMessageEntry{1707, "Encryption failed."},
    VomMessageEntry{1708, "Decryption failed."},

    // Common results of requests and parameter values
    VomMessageEntry{14001, "Out of memory."},
    VomMessageEntry{14004, "No schema name was given."},
    VomMessageEntry{14006, "Parameter of the wrong type."},
    VomMessageEntry{14008, "Property value out of range."},
    VomMessageEntry{14009, "No application on the calling thread, or its Java application cannot be made."},
    VomMessageEntry{14010, "Request not handled."},
    VomMessageEntry{14011, "Index out of range."},
    VomMessageEntry{14012, "The window is not being dragged."},
    VomMessageEntry{14014, "The temporary file cannot be created."},

    // Pictures
    VomMessageEntry{14015, "The picture bytes cannot be used."},
    VomMessageEntry{14016, "The picture bytes do not allow the requested picture kind."},

    // Menus and lists
    VomMessageEntry{14017, "Menu item index out of range."},
    VomMessageEntry{14022, "An item cannot be more than one level deeper than the item before it."},
    VomMessageEntry{14023, "Item level out of range (1 to 63)."},
    VomMessageEntry{14024, "The first item must stay at level 1."},
    VomMessageEntry{14025, "A list cannot hold more than 32000 items."},
    VomMessageEntry{14026, "The class is not licensed for use."},
    VomMessageEntry{14029, "The image library is not available."},

    // Forms and windows
    VomMessageEntry{14030, "An MDI child form cannot be shown modal."},
    VomMessageEntry{14033, "The new parent or owner cannot be used."},
    VomMessageEntry{14034, "The owner form cannot be used while it runs modal."},
    VomMessageEntry{14035, "The form was not found in the cache file."},
    VomMessageEntry{14037, "The form is being unloaded."},

    // Text controls and tables
    VomMessageEntry{14041, "Decimals are allowed only for numeric data types."},
    VomMessageEntry{14043, "The number of decimals is out of range."},
    VomMessageEntry{14045, "Sheet number out of range, or the sheet is not visible."},
    VomMessageEntry{14047, "The selection is not available for this combo box style."},
    VomMessageEntry{14048, "Too many columns."},
    VomMessageEntry{14049, "Too many rows."},
    VomMessageEntry{14050, "Column number out of range."},
    VomMessageEntry{14051, "Row number out of range."},
    VomMessageEntry{14053, "Sort key out of range."},
    VomMessageEntry{14056, "The last sheet cannot be deleted."},
    VomMessageEntry{14058, "The cell has no combo list."},
    VomMessageEntry{14059, "Combo entry number out of range."},
    VomMessageEntry{14062, "The sheet is hidden."},
    VomMessageEntry{14063, "The window cannot be created."},
    VomMessageEntry{14066, "An MDI child form cannot hold an MDI client."},
    VomMessageEntry{14067, "The first character must be a letter."},
    VomMessageEntry{14070, "Menu index out of range."},

    // Number checks
    VomMessageEntry{14074, "Invalid character in a number."},
    VomMessageEntry{14075, "Too many digits before the decimal separator."},
    VomMessageEntry{14076, "Too many decimals."},
    VomMessageEntry{14077, "A sign is not allowed."},
    VomMessageEntry{14078, "This option is switched off."},
    VomMessageEntry{14079, "The text is too long."},
    VomMessageEntry{14094, "Menu insert position out of range."},
    VomMessageEntry{14095, "Scroll bar number out of range."},

    // Start-up validation
    VomMessageEntry{14110, "No application name was given."},
    VomMessageEntry{14111, "No database path was given."},
    VomMessageEntry{14113, "Too many nested window messages."},
    VomMessageEntry{14116, "The window class is not known."},
    VomMessageEntry{14122, "The image could not be saved or the file not written."},
    VomMessageEntry{14130, "No application server port was given."},

    // Connection and transport
    VomMessageEntry{14136, "The peer is not an application server of this platform."},
    VomMessageEntry{14138, "The application server port is not valid."},
    VomMessageEntry{14140, "The connection to the application server cannot be opened."},
    VomMessageEntry{14141, "The application server host name was not found."},
    VomMessageEntry{14142, "The operation was cancelled."},
    VomMessageEntry{14143, "The connection to the application server was closed."},
    VomMessageEntry{14144, "Reading from the application server failed or timed out."},
    VomMessageEntry{14145, "Writing to the application server failed."},
    VomMessageEntry{14147, "The connection to the application server is not open."},
    VomMessageEntry{14158, "The SSL/TLS library cannot be used."},
    VomMessageEntry{14161, "The platform library check failed."},

    // Version checks and downloads
    VomMessageEntry{14162, "A directory for the downloaded files cannot be created."},
    VomMessageEntry{14164, "A program cannot be started."},
    VomMessageEntry{14165, "Another client on this computer is downloading files."},
    VomMessageEntry{14168, "This client must be upgraded before it can connect."},
    VomMessageEntry{14169, "New files must be downloaded from the application server. Download them now?"},
    VomMessageEntry{14170, "New files can be downloaded from the application server in advance. Download them now?"},
    VomMessageEntry{14171, "Downloaded files are waiting to be installed. Install them now?"},
    VomMessageEntry{14173, "The application server is older than this client supports."},
    VomMessageEntry{14174, "The client was forced off by a monitor request."},
    VomMessageEntry{14178, "The locale settings of this computer are not available."},

    // Edit mask
    VomMessageEntry{14190, "Invalid day."},
    VomMessageEntry{14191, "Invalid month or month name."},
    VomMessageEntry{14192, "Invalid year."},
    VomMessageEntry{14193, "Characters beyond the mask."},
    VomMessageEntry{14194, "Invalid character in a number."},
    VomMessageEntry{14195, "Invalid minute or second."},
    VomMessageEntry{14196, "Invalid hour."},
    VomMessageEntry{14197, "Character not in the allowed set."},
    VomMessageEntry{14198, "A size in the mask has no digits."},
    VomMessageEntry{14199, "An allowed set in the mask is empty or not closed."},
    VomMessageEntry{14200, "An empty part is not allowed here in the mask."},
    VomMessageEntry{14201, "Not a letter."},
    VomMessageEntry{14202, "Literal position changed."},
    VomMessageEntry{14203, "A range in the mask is not valid."},
    VomMessageEntry{14204, "Number outside the range."},
    VomMessageEntry{14205, "A decimal point is not allowed here in the mask."},

    // Skins, compact applications, rich text
    VomMessageEntry{14214, "A control skin cannot be made."},
    VomMessageEntry{14217, "The operation is not available in a compact application."},
    VomMessageEntry{14225, "Line number out of range."},
    VomMessageEntry{14227, "The document could not be saved."},
    VomMessageEntry{14255, "The connection to the application server has been lost."},

    // Labels of the start-up form
    VomMessageEntry{14500, "Application:"},
    VomMessageEntry{14501, "Path:"},
    VomMessageEntry{14502, "Server:"},
    VomMessageEntry{14503, "Version:"},
    VomMessageEntry{14504, "Schema:"},

    // Status texts of the start-up form
    VomMessageEntry{14506, "Opening the database..."},
    VomMessageEntry{14507, "Initializing the application..."},
    VomMessageEntry{14508, "Starting the application..."},
    VomMessageEntry{14509, "Connecting to the application server..."},
    VomMessageEntry{14510, "Checking the files to download..."},

    // Error reports and message boxes
    VomMessageEntry{14515, "Operating system error"},
    VomMessageEntry{14526, "The application will be closed."},
    VomMessageEntry{14539, "Error"},
    VomMessageEntry{14541, "Message"},
    VomMessageEntry{14542, "Starting the application failed."},
    VomMessageEntry{14544, "The application could not be started."},
    VomMessageEntry{14546, "The start-up of the program has been stopped."},

    // Start-up form in thin-client mode
    VomMessageEntry{14560, "App Server:"},
    VomMessageEntry{14561, "Port:"},
    VomMessageEntry{14562, "Application server trace is on"},

    // Session, download and reconnect
    VomMessageEntry{14563, "The application server has closed the session."},
    VomMessageEntry{14564, "Downloading files from the application server..."},
    VomMessageEntry{14566, "The connection to the application server was lost. Reconnecting..."},
    VomMessageEntry{14567, "The connection to the application server could not be re-established."},
    VomMessageEntry{14569, "Reconnecting failed: messages were lost."},
    VomMessageEntry{14570, "Reconnecting failed: the new connection cannot be used."},
    VomMessageEntry{14571, "A reconnect is already in progress."},
    VomMessageEntry{14572, "The connection to the application server was lost."},

    // Closing and the client's message-box buttons
    VomMessageEntry{14600, "The application is busy and cannot be closed now."},
    VomMessageEntry{14601, "&Close"},
    VomMessageEntry{14602, "Ignore &All"},

    // Code editor
    VomMessageEntry{15601, "Unknown code editor request."},
    VomMessageEntry{15602, "The key binding cannot be stored."},
    VomMessageEntry{15604, "The handle does not belong to this code editor."},
    VomMessageEntry{15605, "No code editor."},
    VomMessageEntry{15606, "The code editor has been destroyed."},
    VomMessageEntry{15608, "The editing library is not available."},
    VomMessageEntry{15610, "The key was handled."},
    VomMessageEntry{15611, "A parameter item has the wrong format."},
    VomMessageEntry{15612, "A parameter value is out of range."},
    VomMessageEntry{15613, "Wrong number of parameter items."},
    VomMessageEntry{15615, "Code editor service out of range."},
    VomMessageEntry{15617, "A parameter list is required."},
    VomMessageEntry{15618, "The result is not an integer."},
    VomMessageEntry{15620, "No free canvas reference."},
    VomMessageEntry{15621, "No drawing font is chosen."},
    VomMessageEntry{15624, "The setting is read-only."},
    VomMessageEntry{15628, "Unknown setting name."},
    VomMessageEntry{15629, "The setting value is of the wrong format or out of range."},
    VomMessageEntry{15632, "The setting is write-only."},
    VomMessageEntry{15634, "The key is bound to a text."},
    VomMessageEntry{15635, "The key is bound to a user event."},
    VomMessageEntry{15638, "The file is too large."},
    VomMessageEntry{15639, "No file name was given."},
    VomMessageEntry{15643, "Operation code out of range."},
    VomMessageEntry{15646, "Buffer number out of range."},
    VomMessageEntry{15647, "This code editor is already coupled to another one."},
    VomMessageEntry{15648, "The partner code editor is coupled to another one."},

    // The Java runtime
    VomMessageEntry{36008, "The Java runtime cannot be started."},
};

// Being constexpr and placed after the table, this can run inside the static_assert below, so a
// wrong order stops the build and costs nothing at run time. Comparing neighbours is enough: if
// each number is smaller than the next, the whole table rises. That is the order std::lower_bound
// relies on in FindMessageText, whose comparison looks at the number alone.
constexpr bool IsStrictlySorted()
{
    // adjacent_find gives the first pair for which the test holds, or end() when there is none, so
    // reaching end() means the table is in order. The test is >= and not > so that it catches
    // duplicates too. For the neighbours 14094 and 14095 it is false and the scan goes on; were
    // they swapped, 14095 >= 14094 would hold and the check would fail. A second row for 14074
    // fails in the same way, since 14074 >= 14074; with > it would pass, and the lookup would only
    // ever find the first of the two.
    return std::adjacent_find(kMessages.begin(), kMessages.end(),
               [](const VomMessageEntry& a, const VomMessageEntry& b) { return a.number >= b.number; })
        == kMessages.end();
}

// The lookup is a binary search, so a misplaced entry would silently vanish.
static_assert(IsStrictlySorted(), "message table must be sorted by number without duplicates");

} // namespace

// The count is stored without a null test, so the caller must pass a valid address.
// FindMessageText adds the count to the returned pointer to get the end of its search range, so
// both must come from the same call. A search of the table for 14002 stops at 14004, the first
// number not below it, and the mismatch there means no text; a search for 36009 runs to the end,
// which must be tested before the entry is read.
const VomMessageEntry* vomMessageTable(size_t* count)
{
    *count = kMessages.size();
    // The pointer leads into the constant array itself, so each call gives the same address and
    // the caller must neither free nor change the entries. The texts are string literals and last
    // just as long, which lets FindMessageText hand one on without copying it. As nothing here is
    // written after the build, threads can read the table at the same time without a lock.
    return kMessages.data();
}
