/*
 * Starts a program in a child process whose environment, working directory and output file are all
 * private to the runner, and watches it by polling. The constructor makes the directories and the
 * overriding variables; start() merges these with the inherited environment, forks and answers a
 * ProgramRun holding the pid and the output file. That record is then passed to wait(), which
 * reaps the child and fills in its result, and to output() or waitForOutput(), which read the file
 * even while the child is still writing. A started run needs a wait(), since nothing else here
 * reaps the child.
 */
#include "ProgramRunner.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

ProgramRunner::ProgramRunner() : m_program(VORNPG_PROGRAM)
{
    const char* base = std::getenv("TMPDIR");
    // A relative TMPDIR is passed over for /tmp: the paths built here are handed to a child that
    // runs in another directory, where a relative path would lead elsewhere.
    std::string pattern = std::string(base && *base == '/' ? base : "/tmp") + "/vornpg-run-XXXXXX";
    if (mkdtemp(pattern.data()))
        m_directory = pattern + "/";
    m_tempDirectory = m_directory + "tmp/";
    mkdir(m_tempDirectory.c_str(), 0700);
    m_env["VORN_INI"] = m_directory + "vorn.ini";
    // No display unless the test gives one: a client with a display would wait for its user in a box.
    m_env["DISPLAY"] = "";
    m_env["TMPDIR"] = m_tempDirectory;
    m_env["XDG_DATA_HOME"] = m_directory + "data";
    m_env["XDG_CONFIG_HOME"] = m_directory + "config";
}

ProgramRunner::~ProgramRunner()
{
    // The directory name is empty when mkdtemp failed, and then there is nothing to remove.
    if (!m_directory.empty())
        std::system(("rm -rf '" + m_directory + "'").c_str());
}

void ProgramRunner::writeIni(const std::string& text)
{
    std::ofstream(m_directory + "vorn.ini", std::ios::trunc) << text;
}

ProgramRun ProgramRunner::start(const std::vector<std::string>& arguments)
{
    ProgramRun run;
    run.outputFile = m_directory + "output-" + std::to_string(++m_runs) + ".txt";
    std::vector<std::string> env;
    // An inherited variable that m_env also names is dropped, so each overridden name reaches the
    // child once. With DISPLAY=:0 inherited, the child sees only "DISPLAY=".
    for (char** e = environ; *e; ++e) {
        const std::string entry(*e);
        const std::string name = entry.substr(0, entry.find('='));
        if (!m_env.count(name))
            env.push_back(entry);
    }
    for (const auto& [name, value] : m_env)
        env.push_back(name + "=" + value);
    // These pointers lead into the strings of env, so env must not change from here until execve.
    // The same holds for argv and args below.
    std::vector<char*> envp;
    for (std::string& entry : env)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::vector<std::string> args{m_program};
    args.insert(args.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& argument : args)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    // Everything that allocates is done before the fork; the child makes only system calls until
    // execve replaces it.
    const pid_t pid = fork();
    if (pid == 0) {
        const int fd = open(run.outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(fd, 1);
        dup2(fd, 2);
        // _exit leaves without running the exit handlers or flushing the stream buffers copied
        // from the parent. Status 126 tells a failed chdir from 127, a failed execve.
        if (chdir(m_directory.c_str()) != 0)
            _exit(126);
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    run.pid = pid;
    return run;
}

bool ProgramRunner::wait(ProgramRun& run, int timeoutMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        int raw = 0;
        // With WNOHANG the answer is 0 while the child still runs, so only its own pid means that
        // it has ended.
        const pid_t done = waitpid(run.pid, &raw, WNOHANG);
        if (done == run.pid) {
            run.ended = true;
            run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
            return true;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            kill(run.pid, SIGKILL);
            // The blocking wait reaps the killed child so that no zombie stays behind; run keeps
            // ended false and status -1.
            waitpid(run.pid, &raw, 0);
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

bool ProgramRunner::waitForOutput(const ProgramRun& run, const std::string& text, int timeoutMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < deadline) {
        // The whole file is read again on each look, so a text written in two pieces is still
        // found.
        if (output(run).find(text) != std::string::npos)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

std::string ProgramRunner::output(const ProgramRun& run) const
{
    std::ifstream file(run.outputFile);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

ProgramRun ProgramRunner::runToEnd(const std::vector<std::string>& arguments, int timeoutMs)
{
    ProgramRun run = start(arguments);
    wait(run, timeoutMs);
    return run;
}

std::vector<std::string> ProgramRunner::tempFiles() const
{
    std::vector<std::string> names;
    if (DIR* dir = opendir(m_tempDirectory.c_str())) {
        while (dirent* entry = readdir(dir)) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..")
                names.push_back(name);
        }
        closedir(dir);
    }
    return names;
}
