#pragma once

class StationContext;

/// The windows this folder offers to the main menu.
namespace media {

void openImgTempoVeiculo(StationContext& station);
void openImgTempoVideos(StationContext& station);

}  // namespace media
