/*
 * Starts the application in Brazilian Portuguese, adds a smoke-test helper on request, then runs
 * startup; the event loop starts only if startup succeeds.
 */
#include "station/Startup.h"
#include "app/VudApplication.h"
#include "app/Localization.h"
#include "app/SmokeStart.h"

#include <memory>

int main(int argc, char** argv) {
    VudApplication app(argc, argv);
    installBrazilianPortuguese(app);
    std::unique_ptr<SmokeStart> smoke;
    if (app.arguments().contains(QStringLiteral("--smoke-test")))
        smoke = std::make_unique<SmokeStart>();
    Startup startup(platform::StationEnvironment::fromSystem());
    if (!startup.run()) return startup.exitCode();
    return app.exec();
}
