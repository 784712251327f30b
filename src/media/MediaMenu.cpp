/*
 * Each function opens one media window modally with the station's dm(), folder and parent window,
 * and returns once it closes.
 */
#include "MediaMenu.h"

#include "media/uImgTempoCarros.h"
#include "media/uImgTermposVideos.h"
#include "app/StationContext.h"

namespace media {

void openImgTempoVeiculo(StationContext& station) {
    TfrmImgTempoCarros(station.dm(), station.stationFolder(), station.windowParent()).exec();
}

void openImgTempoVideos(StationContext& station) {
    TfrmImgTemposVideo(station.dm(), station.stationFolder(), station.windowParent()).exec();
}

}  // namespace media
