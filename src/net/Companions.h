#pragma once

class TfrmPrincipal;

namespace net {

class CompanionSupervisor;

/// Puts the companion programs on the race desk of `main`: the "WhatsApp"
/// and "NIMBORA" indicators (a double click starts the program), the "Web"
/// button that starts the transfer to the web site, and their supervisor,
/// fed by the hub's status texts and writing to the run log.
CompanionSupervisor* attachCompanions(TfrmPrincipal& main);

}  // namespace net
