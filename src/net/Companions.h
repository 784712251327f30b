#pragma once

class StationContext;

namespace net {

class CompanionSupervisor;

/// Puts the companion programs on the race desk of `station`: the
/// "WhatsApp" and "NIMBORA" indicators (a double click starts the program),
/// the "Web" button that starts the transfer to the web site, and their
/// supervisor, writing to the run log. Whoever receives the hub's status
/// texts hands them to the supervisor's `takeStatusText`.
CompanionSupervisor* attachCompanions(StationContext& station);

}  // namespace net
