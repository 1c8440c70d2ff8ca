/*
 * Hands out pthread keys unchanged as slot indexes, with no table in between. The pthread calls
 * return their error number instead of setting errno, and it goes to SetLastError as it is.
 */
#include "win32/Tls.h"

#include "win32/Error.h"

#include <cerrno>
#include <pthread.h>
#include <type_traits>

static_assert(std::is_same_v<pthread_key_t, unsigned int>, "a slot index is the pthread key itself");

DWORD TlsAlloc()
{
    pthread_key_t key = 0;
    const int error = pthread_key_create(&key, nullptr);
    if (error != 0) {
        SetLastError(static_cast<DWORD>(error));
        return TLS_OUT_OF_INDEXES;
    }
    // The one key value that collides with the failure answer is given back and another taken.
    if (key == TLS_OUT_OF_INDEXES) {
        pthread_key_t other = 0;
        // Taken while the first key is still held, so the same value cannot come back.
        const int again = pthread_key_create(&other, nullptr);
        pthread_key_delete(key);
        if (again != 0) {
            SetLastError(static_cast<DWORD>(again));
            return TLS_OUT_OF_INDEXES;
        }
        key = other;
    }
    return key;
}

BOOL TlsFree(DWORD index)
{
    const int error = pthread_key_delete(index);
    if (error != 0) {
        SetLastError(static_cast<DWORD>(error));
        return FALSE;
    }
    return TRUE;
}

LPVOID TlsGetValue(DWORD index)
{
    // Null is a normal answer for an unset slot, so the last error is cleared to keep it from
    // looking like a failure.
    SetLastError(ERROR_SUCCESS);
    return pthread_getspecific(index);
}

BOOL TlsSetValue(DWORD index, LPVOID value)
{
    const int error = pthread_setspecific(index, value);
    if (error != 0) {
        SetLastError(static_cast<DWORD>(error));
        return FALSE;
    }
    return TRUE;
}
