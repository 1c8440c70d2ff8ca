#pragma once
// Runs the built program as a user would: its own environment, arguments and working directory, the
// output of both streams collected in a file, every wait bounded.
#include <map>
#include <string>
#include <vector>

struct ProgramRun {
    int pid = -1;
    std::string outputFile;
    int status = -1;       // exit status once ended; -1 while running or when killed by a signal
    bool ended = false;
};

class ProgramRunner {
public:
    // A fresh working directory with its own temporary directory; removed by the destructor.
    ProgramRunner();
    ~ProgramRunner();

    const std::string& directory() const { return m_directory; }
    const std::string& tempDirectory() const { return m_tempDirectory; }
    void setEnv(const std::string& name, const std::string& value) { m_env[name] = value; }
    // Runs this program instead of the built one (a copy of it elsewhere, say).
    void setProgram(const std::string& path) { m_program = path; }
    const std::string& program() const { return m_program; }
    // Writes the ini file the program reads (VORN_INI points at it).
    void writeIni(const std::string& text);

    ProgramRun start(const std::vector<std::string>& arguments);
    // Waits until the program has ended, at most timeoutMs; kills it when it has not (ended stays false).
    bool wait(ProgramRun& run, int timeoutMs);
    // Waits until the output holds the text, at most timeoutMs.
    bool waitForOutput(const ProgramRun& run, const std::string& text, int timeoutMs);
    std::string output(const ProgramRun& run) const;
    // Start, wait (timeoutMs) and answer the run.
    ProgramRun runToEnd(const std::vector<std::string>& arguments, int timeoutMs = 30000);
    // Files left in the run's temporary directory.
    std::vector<std::string> tempFiles() const;

private:
    std::string m_directory;
    std::string m_tempDirectory;
    std::map<std::string, std::string> m_env;
    std::string m_program;
    int m_runs = 0;
};
