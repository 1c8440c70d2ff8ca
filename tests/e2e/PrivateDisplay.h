#pragma once
// A display of the test's own: an Xvfb that picks a free number (-displayfd), optionally with a window
// manager on it, killed by its process id at the end. The screen is read with ImageMagick's import and
// driven with xdotool, as a user's mouse and keyboard would, so the test process needs no JVM of its own.
// The reading is silent: import rings the display's bell otherwise, which a test may be counting.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

class PrivateDisplay {
public:
    // Starts Xvfb 1280x1024x24 and, when windowManager names one, that manager on it.
    explicit PrivateDisplay(const std::string& windowManager = "")
    {
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], 3);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        const char* argv[] = {"Xvfb", "-displayfd", "3", "-screen", "0", "1280x1024x24", "-nolisten", "tcp", nullptr};
        const int spawned = posix_spawnp(&m_xvfb, "Xvfb", &actions, nullptr, const_cast<char**>(argv), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        if (spawned != 0) {
            m_xvfb = -1;
            close(fds[0]);
            return;
        }
        std::string number;
        pollfd waiting{fds[0], POLLIN, 0};
        while (poll(&waiting, 1, 10000) > 0) {
            char c = 0;
            if (read(fds[0], &c, 1) != 1 || c == '\n')
                break;
            number += c;
        }
        close(fds[0]);
        if (number.empty())
            return;
        m_name = ":" + number;
        if (!windowManager.empty()) {
            const std::string display = "DISPLAY=" + m_name;
            const char* wmArgv[] = {windowManager.c_str(), nullptr};
            std::vector<char*> env = childEnvironment(display);
            posix_spawn_file_actions_t quiet;
            posix_spawn_file_actions_init(&quiet);
            posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
            posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
            if (posix_spawnp(&m_manager, windowManager.c_str(), &quiet, nullptr, const_cast<char**>(wmArgv), env.data()) != 0)
                m_manager = -1;
            posix_spawn_file_actions_destroy(&quiet);
            // A manager that follows the desktop conventions names its desktops once it manages the screen.
            m_managerReady = m_manager > 0 && waitFor([this] { return ran({"xdotool", "get_num_desktops"}); }, 10000);
        }
    }
    ~PrivateDisplay()
    {
        for (pid_t pid : {m_manager, m_xvfb}) {
            if (pid <= 0)
                continue;
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
    }
    PrivateDisplay(const PrivateDisplay&) = delete;
    PrivateDisplay& operator=(const PrivateDisplay&) = delete;

    bool ok() const { return !m_name.empty(); }
    // The window manager asked for manages the screen.
    bool managerReady() const { return m_managerReady; }
    // ":N"
    const std::string& name() const { return m_name; }

    // The pixels of a rectangle of the screen as 0xRRGGBB, row by row; empty when they cannot be read.
    std::vector<int32_t> capture(int x, int y, int width, int height) const
    {
        const std::string geometry = std::to_string(width) + "x" + std::to_string(height) + "+" + std::to_string(x) +
                                     "+" + std::to_string(y);
        const std::string bytes = run({"import", "-silent", "-window", "root", "-crop", geometry, "-depth", "8", "rgb:-"});
        std::vector<int32_t> pixels;
        if (bytes.size() != size_t(width) * size_t(height) * 3)
            return pixels;
        pixels.reserve(size_t(width) * size_t(height));
        for (size_t i = 0; i + 2 < bytes.size(); i += 3)
            pixels.push_back(int32_t(uint8_t(bytes[i])) << 16 | int32_t(uint8_t(bytes[i + 1])) << 8 | uint8_t(bytes[i + 2]));
        return pixels;
    }
    int32_t pixel(int x, int y) const
    {
        const std::vector<int32_t> one = capture(x, y, 1, 1);
        return one.empty() ? -1 : one[0];
    }
    // Waits until the condition holds for the screen, at most timeoutMs.
    bool waitFor(const std::function<bool()>& condition, int timeoutMs) const
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return true;
    }
    bool waitForPixel(int x, int y, int32_t rgb, int timeoutMs) const
    {
        return waitFor([&] { return pixel(x, y) == rgb; }, timeoutMs);
    }
    // A left click at a screen point, a key by its X name ("Tab", "Return", "Escape", "alt+F4").
    bool click(int x, int y) const
    {
        // A synchronous move waits for the pointer to move, so it starts from beside the point: a second
        // click at the same place would wait for ever.
        return ran({"xdotool", "mousemove", std::to_string(x + 1), std::to_string(y), "mousemove", "--sync",
                    std::to_string(x), std::to_string(y), "click", "1"});
    }
    bool key(const std::string& name) const { return ran({"xdotool", "key", name}); }
    // The left button held down at a point, the pointer moved with it, and let go: a drag, step by step.
    bool press(int x, int y) const
    {
        return ran({"xdotool", "mousemove", "--sync", std::to_string(x), std::to_string(y), "mousedown", "1"});
    }
    bool moveTo(int x, int y) const
    {
        return ran({"xdotool", "mousemove", "--sync", std::to_string(x), std::to_string(y)});
    }
    bool release() const { return ran({"xdotool", "mouseup", "1"}); }
    // Types the text key by key, delayMs between keys, as a user at the keyboard.
    bool type(const std::string& text, int delayMs = 12) const
    {
        return ran({"xdotool", "type", "--delay", std::to_string(delayMs), "--", text});
    }
    bool screenshot(const std::string& path) const { return ran({"import", "-silent", "-window", "root", path}); }
    // A window on the display is named so (its whole name).
    bool hasWindowNamed(const std::string& name) const
    {
        return ran({"xdotool", "search", "--onlyvisible", "--name", "^" + name + "$"});
    }

private:
    std::vector<char*> childEnvironment(const std::string& display) const
    {
        m_environment.clear();
        for (char** e = environ; *e; ++e)
            if (std::string(*e).rfind("DISPLAY=", 0) != 0)
                m_environment.emplace_back(*e);
        m_environment.push_back(display);
        std::vector<char*> env;
        for (std::string& entry : m_environment)
            env.push_back(entry.data());
        env.push_back(nullptr);
        return env;
    }
    // The tool's standard output; the tool runs on this display.
    std::string run(const std::vector<std::string>& args, int* status = nullptr) const
    {
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) != 0)
            return {};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        std::vector<char*> argv;
        std::vector<std::string> copy = args;
        for (std::string& a : copy)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        std::vector<char*> env = childEnvironment("DISPLAY=" + m_name);
        pid_t pid = -1;
        const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), env.data());
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        std::string out;
        if (spawned == 0) {
            char buffer[65536];
            pollfd waiting{fds[0], POLLIN, 0};
            while (poll(&waiting, 1, 10000) > 0) {
                const ssize_t n = read(fds[0], buffer, sizeof buffer);
                if (n <= 0)
                    break;
                out.append(buffer, size_t(n));
            }
            int code = -1;
            waitpid(pid, &code, 0);
            if (status)
                *status = code;
        } else if (status) {
            *status = -1;
        }
        close(fds[0]);
        return out;
    }
    bool ran(const std::vector<std::string>& args) const
    {
        int status = -1;
        run(args, &status);
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

    pid_t m_xvfb = -1;
    pid_t m_manager = -1;
    bool m_managerReady = false;
    std::string m_name;
    mutable std::vector<std::string> m_environment;
};
