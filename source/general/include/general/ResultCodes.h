#pragma once
// Result codes of the client: 0 is success, the rest are numbers of the platform's message file.
#include <cstdint>

using VRESULT = uint32_t;

constexpr VRESULT VR_OK = 0;
constexpr VRESULT VR_CONFIGURATION_NOT_READY = 125;      // the OS library's configuration module is not ready
constexpr VRESULT VR_FORMAT_MISMATCH = 1000;      // a typed getter met another format
constexpr VRESULT VR_HOOK_NAME_TOO_LONG = 1035;          // "RPCEncryptionHookDLL" longer than 200 characters
constexpr VRESULT VR_PMAP_START_REFUSED = 1049;          // the presentation-map library refused the start-up call
constexpr VRESULT VR_ABORTED = 1205;                     // a request was aborted by the user or the server
constexpr VRESULT VR_APP_NOT_STARTED = 1209;             // the application cannot run: no Java objects or no connection
constexpr VRESULT VR_APP_NAME_INVALID = 1214;            // the application name is longer than 30 characters
constexpr VRESULT VR_FORCED_OFF = 1217;                  // the client was forced off by a monitor request
constexpr VRESULT VR_BLOCK_OFFSET = 1443;          // a block's buffer asked for while its offset is set
constexpr VRESULT VR_LOCALE_NOT_READY = 1459;     // the locale's number formatter is not available
constexpr VRESULT VR_CHECKSUM_MISMATCH = 1704;         // a message body failed its checksum after decryption
constexpr VRESULT VR_ENCRYPTION_SETUP_FAILED = 1706;   // library, entry point, context, hash or key
constexpr VRESULT VR_ENCRYPTION_FAILED = 1707;
constexpr VRESULT VR_DECRYPTION_FAILED = 1708;
constexpr VRESULT VR_PMAP_START_QUIET = 3512;            // a refusal of the start-up call that is not shown
constexpr VRESULT VR_PICTURE_READ_FAILED = 5033;        // a cached picture's bytes cannot be read back
constexpr VRESULT VR_OUT_OF_MEMORY = 14001;
constexpr VRESULT VR_SCHEMA_MISSING = 14004;             // no schema name
constexpr VRESULT VR_WRONG_PARAM_TYPE = 14006;
constexpr VRESULT VR_VALUE_OUT_OF_RANGE = 14008;         // a value beyond what the property or command takes
constexpr VRESULT VR_NO_APPLICATION = 14009;
constexpr VRESULT VR_NOT_HANDLED = 14010;
constexpr VRESULT VR_NOT_DRAGGING = 14012;               // a drop by a window that is not being dragged
constexpr VRESULT VR_NO_INTERFACE = 14026;               // the system error 0x80040112 raised to the server
constexpr VRESULT VR_FORM_NOT_CACHED = 14035;          // a short form record names no usable cached definition
constexpr VRESULT VR_NUMBER_BAD_CHARACTER = 14074;     // a character that does not belong in the number
constexpr VRESULT VR_NUMBER_TOO_MANY_DIGITS = 14075;   // more integer digits than the length leaves
constexpr VRESULT VR_NUMBER_TOO_MANY_DECIMALS = 14076; // more digits after the decimal separator
constexpr VRESULT VR_NUMBER_SIGN_NOT_ALLOWED = 14077;  // a negative sign where none is allowed
constexpr VRESULT VR_APP_NAME_MISSING = 14110;           // no application name
constexpr VRESULT VR_PATH_MISSING = 14111;               // standard mode without a database path
constexpr VRESULT VR_NESTING_TOO_DEEP = 14113;           // thirty window messages nested in handling
constexpr VRESULT VR_PORT_MISSING = 14130;               // no application server port anywhere
constexpr VRESULT VR_NOT_A_SERVER = 14136;             // the peer is not a server of this platform
constexpr VRESULT VR_PORT_INVALID = 14138;               // the port converts to 0
constexpr VRESULT VR_CONNECT_FAILED = 14140;           // the connection cannot be opened or set up
constexpr VRESULT VR_HOST_NOT_FOUND = 14141;
constexpr VRESULT VR_CANCELLED = 14142;                // Windows socket error 10004
constexpr VRESULT VR_CONNECTION_LOST = 14143;          // aborted, reset or closed
constexpr VRESULT VR_READ_FAILED = 14144;              // a read or the hand-shake failed or timed out
constexpr VRESULT VR_WRITE_FAILED = 14145;
constexpr VRESULT VR_NOT_CONNECTED = 14147;            // the connection is not in the state the operation needs
constexpr VRESULT VR_SSL_TLS_SETUP_FAILED = 14158;
constexpr VRESULT VR_LIBRARY_VERSION_MISMATCH = 14161;  // a platform library is not of the client's version
constexpr VRESULT VR_FORCED_OFF_BY_MONITOR = 14174;      // shown after the server's monitor forced the client off
constexpr VRESULT VR_NOT_IN_COMPACT_MODE = 14217;        // a service a compact application does not offer
constexpr VRESULT VR_BUFFER_TOO_SMALL = 14290;         // a text or bytes do not fit the caller's buffer
constexpr VRESULT VR_UNTERMINATED_TEXT = 14291;        // no nul before the end of the message
constexpr VRESULT VR_SERVER_RECORD_CUT = 14292;        // a server record or its values run past its message
constexpr VRESULT VR_NO_JAVA_RUNTIME = 36008;           // the Java runtime could not be created
