#pragma once
// The wrappers of the Java file dialog and print dialog. Each lives for one request: made by the
// application's Java object, set up, shown with an owner, read and deleted; its method identifiers are
// its own and die with it. Texts it answers are copies on the private heap that the caller frees there.
#include <atomic>
#include <cstdint>

#include "drawkit/JavaObject.h"

namespace Java {

class PGWindow;

class PGCMDFile : public Object {
public:
    PGCMDFile();
    static PGCMDFile* fromJava(jobject object);

    virtual char* getFileTitle();                             // 3
    virtual char* getFileTitle(int32_t index);                // 4
    virtual int32_t getMultiSelectCount();                    // 5
    virtual void setAllowMultiSelect(bool allow);             // 6
    virtual void setDefaultFileName(const char* name);        // 7
    virtual void setDefaultFilterIndex(int32_t index);        // 8
    virtual void setDialogTitle(const char* title);           // 9
    virtual void setFileMustExist(bool mustExist);            // 10
    virtual void setFilter(const char* filter);               // 11
    virtual void setHideReadOnly(bool hide);                  // 12
    virtual void setInitDir(const char* directory);           // 13
    // 0 when the user chose; 1 when cancelled or the call failed.
    virtual int32_t showOpenDialog(PGWindow* owner);          // 14
    virtual int32_t showSaveDialog(PGWindow* owner);          // 15

    static constexpr int kMethodCount = 13;

private:
    jni::Call<> call(int op);
    std::atomic<jmethodID> m_methods[kMethodCount];
};

class PGCMDPrint : public Object {
public:
    PGCMDPrint();
    static PGCMDPrint* fromJava(jobject object);

    virtual int32_t getCopies();                              // 3
    virtual bool getSheetCollate();                           // 4
    virtual int32_t getDocumentType();                        // 5
    virtual int32_t getDuplex();                              // 6
    virtual int32_t getOrientation();                         // 7
    virtual char* getPageRanges();                            // 8
    virtual int32_t getPaperSource();                         // 9
    virtual char* getPrinterName();                           // 10
    virtual bool getPrintToFile();                            // 11
    virtual int32_t getPrintRadioButton();                    // 12
    virtual void setCollate(bool collate);                    // 13
    virtual void setCopies(int32_t copies);                   // 14
    virtual void setDocumentType(int32_t type);               // 15
    virtual void setDuplex(int32_t duplex);                   // 16
    virtual void setOrientation(int32_t orientation);         // 17
    virtual void setPaperSource(int32_t source);              // 18
    virtual void setPrinter(const char* name);                // 19
    // 0 when the user chose to print; 1 when cancelled or the call failed.
    virtual int32_t showDialog(PGWindow* owner);              // 20

    static constexpr int kMethodCount = 18;

private:
    jni::Call<> call(int op);
    std::atomic<jmethodID> m_methods[kMethodCount];
};

} // namespace Java
