#include "MediaMenu.h"

#include "media/uImgTempoCarros.h"
#include "media/uImgTermposVideos.h"
#include "race/uPrincipal.h"

namespace media {

void openImgTempoVeiculo(TfrmPrincipal& main) {
    TfrmImgTempoCarros(main.dm(), main.appDir, &main).exec();
}

void openImgTempoVideos(TfrmPrincipal& main) {
    TfrmImgTemposVideo(main.dm(), main.appDir, &main).exec();
}

}  // namespace media
