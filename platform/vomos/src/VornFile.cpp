/*
 * Remembers the name of the file it last opened, so that purge can close that file if necessary
 * and delete it by name.
 */
#include "vomos/VornFile.h"

#include "vomos/FileErrors.h"
#include "vomos/FileSystem.h"

uint32_t VornFile::open(const char* name, uint32_t kind, uint32_t mode, uint32_t share, uint32_t flags)
{
    const uint32_t error = VOSBasicFile::open(name, kind, mode, share, flags);
    if (error == VOS_FILE_OK)
        m_name = name;
    return error;
}

uint32_t VornFile::purge()
{
    if (m_name.empty())
        return VOS_FILE_BAD_NAME;
    if (isOpen())
        close();
    return vosDeleteFile(m_name.c_str());
}
