// Runs a built program as a child process, for what only a real process shows: its exit code,
// what it printed, and how it takes a signal.
#pragma once
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

extern char** environ;

namespace testsupport {

// The game binary the tests run: LC_GAME_EXE from the environment, else the one CMake built.
inline std::string gameExecutable() {
    if (const char* exe = std::getenv("LC_GAME_EXE"); exe && *exe) return exe;
#ifdef LC_GAME_EXE
    return LC_GAME_EXE;
#else
    return "";
#endif
}

class ChildProcess {
public:
    // Environment changes: a value sets the variable, nullopt removes it.
    using EnvChanges = std::vector<std::pair<std::string, std::optional<std::string>>>;

    ChildProcess(const std::string& exe, const std::vector<std::string>& args, const EnvChanges& env = {}) {
        std::string pattern = (std::filesystem::temp_directory_path() / "lanecats_child.XXXXXX").string();
        const int fd = mkstemp(pattern.data());
        if (fd < 0) return;
        outputPath_ = pattern;

        std::vector<std::string> envText;
        for (char** e = environ; *e; ++e) {
            const std::string_view entry(*e);
            bool changed = false;
            for (const auto& [name, value] : env) changed |= entry.substr(0, entry.find('=')) == name;
            if (!changed) envText.emplace_back(entry);
        }
        for (const auto& [name, value] : env)
            if (value) envText.push_back(name + "=" + *value);

        std::vector<std::string> argText{exe};
        argText.insert(argText.end(), args.begin(), args.end());
        std::vector<char*> argv, envp;
        for (auto& a : argText) argv.push_back(a.data());
        argv.push_back(nullptr);
        for (auto& e : envText) envp.push_back(e.data());
        envp.push_back(nullptr);

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fd, STDOUT_FILENO);
        posix_spawn_file_actions_adddup2(&actions, fd, STDERR_FILENO);
        if (posix_spawn(&pid_, exe.c_str(), &actions, nullptr, argv.data(), envp.data()) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(fd);
    }
    ~ChildProcess() {
        if (pid_ > 0 && !exited_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (!outputPath_.empty()) unlink(outputPath_.c_str());
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool started() const { return pid_ > 0; }
    void signal(int sig) const {
        if (pid_ > 0 && !exited_) kill(pid_, sig);
    }

    // The exit code, 128 + the signal for a child a signal ended, or -1 when it is still
    // running after `limit` (a guard against a hang; the child is then killed).
    int wait(std::chrono::seconds limit = std::chrono::seconds(60)) {
        if (pid_ <= 0) return -1;
        const auto end = std::chrono::steady_clock::now() + limit;
        while (!exited_) {
            int status = 0;
            const pid_t r = waitpid(pid_, &status, WNOHANG);
            if (r == pid_) {
                reaped(status);
                break;
            }
            if (std::chrono::steady_clock::now() > end) {
                kill(pid_, SIGKILL);
                waitpid(pid_, nullptr, 0);
                exited_ = true;
                code_ = -1;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return code_;
    }

    // Everything written to stdout and stderr so far.
    std::string output() const {
        std::ifstream in(outputPath_);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    // Waits until the output holds `fragment`; false when the child exits or `limit` passes first.
    bool waitForOutput(std::string_view fragment, std::chrono::seconds limit = std::chrono::seconds(60)) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < end) {
            if (output().find(fragment) != std::string::npos) return true;
            int status = 0;
            if (!exited_ && waitpid(pid_, &status, WNOHANG) == pid_) reaped(status);
            if (exited_) return output().find(fragment) != std::string::npos;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }

private:
    void reaped(int status) {
        exited_ = true;
        code_ = WIFEXITED(status) ? WEXITSTATUS(status) : WIFSIGNALED(status) ? 128 + WTERMSIG(status) : -1;
    }

    pid_t pid_ = -1;
    bool exited_ = false;
    int code_ = -1;
    std::string outputPath_;
};

// A fresh folder under the temp directory, removed with everything in it at the end.
class ScratchDir {
public:
    ScratchDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "lanecats_test.XXXXXX").string();
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~ScratchDir() {
        std::error_code ec;
        if (!path_.empty()) {
            // A test may have locked a folder inside; unlock so the removal can go in.
            for (const auto& e : std::filesystem::recursive_directory_iterator(path_, ec))
                if (e.is_directory(ec)) std::filesystem::permissions(e.path(), std::filesystem::perms::owner_all, ec);
            std::filesystem::remove_all(path_, ec);
        }
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    const std::string& path() const { return path_; }
    std::string operator/(std::string_view name) const { return path_ + "/" + std::string(name); }

private:
    std::string path_;
};

// Runs the program to its end and returns {exit code, output}.
// `limit` bounds a child that hangs; sanitizer builds on a busy machine run several times slower.
inline std::pair<int, std::string> runToEnd(const std::string& exe, const std::vector<std::string>& args,
                                            const ChildProcess::EnvChanges& env = {},
                                            std::chrono::seconds limit = std::chrono::seconds(60)) {
    ChildProcess child(exe, args, env);
    const int code = child.wait(limit);
    return {code, child.output()};
}

}  // namespace testsupport
