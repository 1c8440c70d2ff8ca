#pragma once
// The fonts' tests run on a thread bound to an application whose Java application object exists, as an
// event thread is; each test starts from an empty font table and its own ini file.
#include <gtest/gtest.h>

#include <string>

class CApplication;
class CFont;
namespace Java {
class PGApplication;
}

// The application the fonts ask for metrics; its Java object is made once for the binary.
CApplication* FontTestApplication();

class FontTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Writes the ini file the settings come from (VORN_INI) and forgets the substitutions read before.
    void UseIni(const std::string& text);
    // The number of fonts in the global font table.
    static uint32_t TableCount();

private:
    std::string m_iniPath;
};

// Java2D's advance of a character in a family, style (0 plain, 1 bold) and pixel size, measured directly.
int JavaAdvance(const char* family, int style, int pixels, char16_t character);
