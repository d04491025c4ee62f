#pragma once
// The built norra player as a running process: its output (standard output and
// error together) is read while it runs, so a test can wait for a line, send it a
// signal and see how it ends. Every wait has a deadline; the process is killed when
// the object goes.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <string>
#include <vector>

extern char** environ;

class PlayerProcess {
  public:
    using Clock = std::chrono::steady_clock;

    /// Starts the player with `args` (after the program name) and, besides this
    /// process's environment, the variables of `env` ("NAME=value").
    /// `program`: another of the built programs (norra-server) in place of the player.
    /// The player gets a fixed seed unless `args` name one.
    /// `withInput`: its standard input is a pipe the test writes with Type (else it
    /// is this process's).
    explicit PlayerProcess(const std::vector<std::string>& args,
                           const std::vector<std::string>& env = {},
                           const char* program = NORRA_PLAYER_PATH, bool withInput = false) {
        int fds[2];
        if (pipe(fds) != 0) return;
        int in[2] = {-1, -1};
        if (withInput && pipe(in) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        if (withInput) {
            posix_spawn_file_actions_adddup2(&actions, in[0], 0);
            posix_spawn_file_actions_addclose(&actions, in[0]);
            posix_spawn_file_actions_addclose(&actions, in[1]);
        }
        posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
        posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_addclose(&actions, fds[1]);
        std::vector<std::string> all = {program};
        // The tests' runs draw the same numbers each time, as a seed asked for makes them.
        if (std::string(program) == NORRA_PLAYER_PATH &&
            std::find(args.begin(), args.end(), "--seed") == args.end())
            all.insert(all.end(), {"--seed", "12345"});
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (auto& a : all) argv.push_back(a.data());
        argv.push_back(nullptr);
        std::vector<std::string> vars = env;
        std::vector<char*> envp;
        for (auto& v : vars) envp.push_back(v.data());
        for (char** e = environ; *e; ++e) envp.push_back(*e);
        envp.push_back(nullptr);
        if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0)
            pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        out_ = fds[0];
        if (withInput) {
            close(in[0]);
            in_ = in[1];
        }
    }
    ~PlayerProcess() {
        if (pid_ > 0 && !exited_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (out_ >= 0) close(out_);
        CloseInput();
    }
    PlayerProcess(const PlayerProcess&) = delete;
    PlayerProcess& operator=(const PlayerProcess&) = delete;

    bool started() const { return pid_ > 0; }
    pid_t pid() const { return pid_; }
    const std::string& output() const { return output_; }

    /// Reads until the output holds `text`; false when the deadline or the end came first.
    bool WaitFor(const std::string& text, std::chrono::milliseconds timeout) {
        const auto deadline = Clock::now() + timeout;
        while (output_.find(text) == std::string::npos)
            if (!ReadSome(deadline)) return false;
        return true;
    }

    /// Writes `text` to the program's standard input (as typed lines).
    void Type(const std::string& text) {
        // A program that ended closes its input: the write fails, it does not kill the test.
        static const bool ignored = (signal(SIGPIPE, SIG_IGN), true);
        (void)ignored;
        if (in_ >= 0 && write(in_, text.data(), text.size()) < 0) CloseInput();
    }
    /// The end of its input (as Ctrl-D at a terminal).
    void CloseInput() {
        if (in_ >= 0) close(in_);
        in_ = -1;
    }

    void Signal(int signal) {
        if (pid_ > 0 && !exited_) kill(pid_, signal);
    }

    /// Reads to the end of the output and reaps the process: its exit code, or -1 when
    /// it did not end before the deadline (or ended by a signal).
    int WaitExit(std::chrono::milliseconds timeout) {
        const auto deadline = Clock::now() + timeout;
        while (ReadSome(deadline)) {
        }
        if (!eof_) return -1;
        int status = 0;
        // The output closed: the process is ending; give it the rest of the deadline.
        while (waitpid(pid_, &status, WNOHANG) == 0) {
            if (Clock::now() >= deadline) return -1;
            usleep(1000);
        }
        exited_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

  private:
    // One read (waiting at most until `deadline`); false at the end of the output or
    // at the deadline.
    bool ReadSome(Clock::time_point deadline) {
        if (out_ < 0 || eof_) return false;
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) return false;
        pollfd p{out_, POLLIN, 0};
        int ready = poll(&p, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) return true;
        if (ready <= 0) return false;
        char buf[4096];
        ssize_t n = read(out_, buf, sizeof buf);
        if (n < 0 && errno == EINTR) return true;
        if (n <= 0) {
            eof_ = true;
            return false;
        }
        output_.append(buf, static_cast<size_t>(n));
        return true;
    }

    pid_t pid_ = -1;
    int out_ = -1;
    int in_ = -1;
    bool eof_ = false;
    bool exited_ = false;
    std::string output_;
};
