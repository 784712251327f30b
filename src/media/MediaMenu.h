#pragma once

#include "menu/MainMenu.h"

class TfrmPrincipal;

/// The windows this folder offers to the main menu.
namespace media {

void openImgTempoVeiculo(TfrmPrincipal& main);
void openImgTempoVideos(TfrmPrincipal& main);

}  // namespace media
