// The content server: the bundles and version table under "/norra/".
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "server/routes.h"

namespace server {

void AddContentRoutes(Routes& r, const std::filesystem::path& contentRoot) {
    namespace fs = std::filesystem;
    // The content server's files: the path is resolved, links included, and must stay
    // inside the content folder; anything else is not found.
    r.srv.Get("/norra/(.*)", [contentRoot](const httplib::Request& req, httplib::Response& res) {
        std::error_code fe;
        const fs::path rel = fs::path(req.matches[1].str()).lexically_normal();
        const fs::path file = fs::canonical(contentRoot / rel, fe);
        if (fe || rel.is_absolute() || !Within(file, contentRoot) || file == contentRoot ||
            !fs::is_regular_file(file, fe)) {
            res.status = 404;
            return;
        }
        std::ifstream in(file, std::ios::binary);
        std::string body((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (!in && !in.eof()) {
            res.status = 500;
            return;
        }
        res.set_content(std::move(body), "application/octet-stream");
    });
}

}  // namespace server
