#pragma once
// A norra-server of its own for a test: a free loopback port, its data and its
// record of the requests it received in a test folder.
#include <memory>
#include <string>
#include <vector>

#include "tests/support/player_process.h"
#include "tests/support/temp_dir.h"

struct Server {
    explicit Server(const TempDir& dir, std::vector<std::string> extra = {}) {
        std::vector<std::string> args = {"--port",           "0",        "--data",
                                         dir.File("server"), "--record", dir.File("record.txt")};
        args.insert(args.end(), extra.begin(), extra.end());
        process =
            std::make_unique<PlayerProcess>(args, std::vector<std::string>{}, NORRA_SERVER_PATH);
        const std::string prefix = "listening on 127.0.0.1:";
        if (!process->WaitFor(prefix, std::chrono::seconds(10))) return;
        process->WaitFor("\n", std::chrono::seconds(1));
        const std::string& out = process->output();
        size_t at = out.find(prefix) + prefix.size();
        port = std::stoi(out.substr(at));
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port); }
    std::unique_ptr<PlayerProcess> process;
    int port = 0;
};
