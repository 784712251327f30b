/*
 * Builds the race and web connection settings from the system environment, layered over the
 * station's configuration file.
 */
#include "ConnectionSettings.h"

#include "SettingsSources.h"
#include "core/StationConfig.h"

namespace db {

ConnectionSettings ConnectionSettings::raceFromEnvironment() {
    return raceSettings(QProcessEnvironment::systemEnvironment(), StationConfig::fromSystem());
}

ConnectionSettings ConnectionSettings::webFromEnvironment() {
    return webSettings(QProcessEnvironment::systemEnvironment(), StationConfig::fromSystem());
}

}  // namespace db
