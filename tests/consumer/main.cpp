// A host program built against the installed norra package: it starts the app on
// the installed content and runs frames until the loading is complete.
//
//   norra_consumer [content-dir]   (default: the package's installed content)
#include <iostream>
#include <memory>
#include <string>

#include "app/app_registration.h"
#include "app/app_scene.h"
#include "framework/core/event_manager.h"
#include "platform/engine/core/log.h"
#include "platform/engine/core/runtime.h"

int main(int argc, char** argv) {
    const std::string content = argc > 1 ? argv[1] : NORRA_INSTALLED_CONTENT;
    RegisterApp();
    engine::Runtime::Options options;
    options.clock = std::make_shared<engine::ManualClock>();
    options.contentRoot = content;
    engine::Runtime rt(options);

    int errors = 0;
    engine::Log::AddSink([&](engine::LogLevel level, const std::string& text) {
        if (level == engine::LogLevel::Error) {
            ++errors;
            std::cerr << "norra_consumer: " << text << "\n";
        }
    });
    bool loaded = false;
    EventManager::SetObserver(
        [&](const std::string& type, const std::string& member, const std::string&) {
            if (type == "LoadingEvent" && member == "LoadComplete") loaded = true;
        });

    BuildAppScene(rt);
    int frames = 0;
    while (!loaded && frames < 600) {
        rt.Step(1.0f / 60.0f);
        ++frames;
    }
    EventManager::SetObserver(nullptr);
    if (!loaded || errors) {
        std::cerr << "norra_consumer: the app did not load from " << content << " in " << frames
                  << " frames (" << errors << " errors)\n";
        return 1;
    }
    std::cout << "norra_consumer: the app loaded from " << content << " in " << frames
              << " frames\n";
    return 0;
}
