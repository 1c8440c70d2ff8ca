/*
 * Starts another program through posix_spawn and hands back its process id without waiting for it
 * to end; the result is 0 or an errno value.
 */
#include "vomos/Process.h"

#include <spawn.h>
#include <sys/types.h>

#include <cerrno>

extern char** environ;

uint32_t vosStartProcess(const char* program, const std::vector<std::string>& arguments,
                         const char* workingDirectory, int* processId)
{
    if (!program || !*program)
        return EINVAL;
    std::vector<char*> argv;
    // Two places beyond the arguments: the program name in front and the closing null that
    // posix_spawn needs.
    argv.reserve(arguments.size() + 2);
    argv.push_back(const_cast<char*>(program));
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    if (posix_spawn_file_actions_init(&actions) != 0)
        return ENOMEM;
    int error = 0;
    // The change of directory happens in the child alone; null or empty leaves the child in the
    // caller's directory.
    if (workingDirectory && *workingDirectory)
        error = posix_spawn_file_actions_addchdir_np(&actions, workingDirectory);
    pid_t pid = 0;
    if (error == 0)
        error = posix_spawn(&pid, program, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0)
        return static_cast<uint32_t>(error);
    if (processId)
        *processId = pid;
    return 0;
}
