#pragma once
// What a whole thin-client run of the program must show: the start-up application starts, its posting
// thread has the event thread bound, the start request ends it as a failed connection does (no server
// is named that could answer), the main loop ends and the process exits 1 with the connection's code
// (14140) in the log, leaving no temporary file: neither in its own temporary directory nor the JVM's
// statistics file under /tmp.
#include "ProgramRunner.h"

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <poll.h>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// The file a HotSpot VM of the process would keep its statistics in.
inline std::string JvmPerfDataFile(int pid)
{
    const passwd* user = getpwuid(geteuid());
    return std::string("/tmp/hsperfdata_") + (user ? user->pw_name : "") + "/" + std::to_string(pid);
}

inline void ExpectNoFileLeft(ProgramRunner& runner, const ProgramRun& run)
{
    EXPECT_TRUE(runner.tempFiles().empty());
    EXPECT_NE(access(JvmPerfDataFile(run.pid).c_str(), F_OK), 0) << JvmPerfDataFile(run.pid);
}

inline void ExpectCleanThinRun(ProgramRunner& runner, ProgramRun& run)
{
    ASSERT_TRUE(runner.wait(run, 30000)) << runner.output(run);
    const std::string output = runner.output(run);
    EXPECT_EQ(run.status, 1) << output;
    EXPECT_NE(output.find("vornpg ends with result 14140"), std::string::npos) << output;
    EXPECT_NE(output.find("Start-up settings: thin-client mode, application Orders, schema Sales"), std::string::npos)
        << output;
    EXPECT_NE(output.find("Application Orders: event thread "), std::string::npos) << output;
    EXPECT_NE(output.find(" bound, result 0"), std::string::npos) << output;
    EXPECT_NE(output.find("Main loop ended, 0 applications left"), std::string::npos) << output;
    EXPECT_EQ(output.find("Startup Application was terminated before being initialized"), std::string::npos) << output;
    ExpectNoFileLeft(runner, run);
}

// Port 9 (discard) on the loopback: nothing is expected to answer there.
struct WindowPlace {
    int x = 0, y = 0, width = 0, height = 0;
};

// Where the display's visible window of that whole name lies; a width of 0 while there is none.
inline WindowPlace WindowNamed(const std::string& display, const std::string& name)
{
    const std::string command = "DISPLAY=" + display + " xdotool search --onlyvisible --name '^" + name +
                                "$' getwindowgeometry --shell 2>/dev/null";
    std::string shell = "\n";
    if (std::FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, pipe))
            shell += buffer;
        pclose(pipe);
    }
    auto value = [&](const std::string& key) {
        const size_t at = shell.find("\n" + key + "=");
        return at == std::string::npos ? 0 : std::atoi(shell.c_str() + at + key.size() + 2);
    };
    return {value("X"), value("Y"), value("WIDTH"), value("HEIGHT")};
}

// Waits for the window of that name to show; a width of 0 after the time.
inline WindowPlace AwaitWindow(const std::string& display, const std::string& name, int timeoutMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    WindowPlace place = WindowNamed(display, name);
    while (place.width == 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        place = WindowNamed(display, name);
    }
    return place;
}

// A user's click on the OK button of the client's message box ("Message") on the display, once it shows:
// the button lies centred at the box's bottom. False when no box showed within the time.
inline bool AnswerMessageBox(const std::string& display, int timeoutMs = 20000)
{
    const WindowPlace box = AwaitWindow(display, "Message", timeoutMs);
    if (box.width == 0)
        return false;
    const std::string click = "DISPLAY=" + display + " xdotool mousemove --sync " + std::to_string(box.x + box.width / 2) +
                              " " + std::to_string(box.y + box.height - 24) + " click 1 >/dev/null 2>&1";
    return std::system(click.c_str()) == 0;
}

inline std::vector<std::string> ThinArguments()
{
    return {"app=Orders", "schema=Sales", "appServer=127.0.0.1", "AppServerPort=9"};
}

inline std::vector<std::string> ThinArguments(uint16_t port)
{
    return {"app=Orders", "schema=Sales", "appServer=127.0.0.1", "AppServerPort=" + std::to_string(port)};
}

// Whether the run is still going, without collecting its end (the runner's wait does that).
inline bool IsRunning(const ProgramRun& run)
{
    siginfo_t info{};
    return waitid(P_PID, static_cast<id_t>(run.pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == 0;
}

// A server on the loopback that accepts every connection and never says a word: a client talking to it
// waits for its answer until something else ends the wait.
class SilentServer {
public:
    SilentServer()
    {
        m_listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (m_listener < 0 || bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            listen(m_listener, 4) != 0 || getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            return;
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] { acceptAll(); });
    }
    ~SilentServer()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
        for (int fd : m_accepted)
            close(fd);
        if (m_listener >= 0)
            close(m_listener);
    }
    uint16_t port() const { return m_port; }
    int accepted() const { return m_count; }

private:
    void acceptAll()
    {
        while (!m_stop) {
            pollfd waiting{m_listener, POLLIN, 0};
            if (poll(&waiting, 1, 20) <= 0)
                continue;
            const int fd = accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd >= 0) {
                m_accepted.push_back(fd);
                ++m_count;
            }
        }
    }

    int m_listener = -1;
    uint16_t m_port = 0;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_count{0};
    std::vector<int> m_accepted; // the accepting thread's until it is joined
    std::thread m_thread;
};
