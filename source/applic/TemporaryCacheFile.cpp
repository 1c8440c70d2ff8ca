/*
 * Obtains a temporary file name in a given directory and opens that file for binary reading and
 * writing. Remove closes the file before deleting it, and a repeated call finds no name and does
 * nothing.
 */
#include "applic/TemporaryCacheFile.h"

#include "vomos/Directories.h"
#include "vomos/VOSBasicFile.h"
#include "vomos/FileErrors.h"
#include "vomos/FileSystem.h"

uint32_t TemporaryCacheFile::Create(const std::string& directory)
{
    std::string name;
    const uint32_t made = vosGetTempFileName(directory, "tmp", name);
    if (made != 0)
        return made;
    // Kept before the open, so that Remove can delete the file if the open fails.
    m_name = name;
    const uint32_t opened = open(m_name.c_str(), VOS_FILE_KIND_BINARY, VOS_FILE_MODE_READ_WRITE, VOS_FILE_SHARE_ANY, 0);
    if (opened != 0)
        Remove();
    return opened;
}

void TemporaryCacheFile::Remove()
{
    if (isOpen())
        close();
    if (m_name.empty())
        return;
    if (vosFileAccess(m_name.c_str(), VOS_ACCESS_EXISTS) != VOS_FILE_NOT_FOUND)
        vosDeleteFile(m_name.c_str());
    m_name.clear();
}
