#pragma once

#include "TimeImageRules.h"

#include <QFont>
#include <QImage>

/// The fixed artwork of the time pictures and the faces their texts use.
/// Everything is prepared once and then only read, so pictures can be drawn
/// from any thread.
namespace media::art {

QImage cardBackground();   // 1050x600
QImage stripBackground();  // 1680x149, pure black outside the panels
/// 193x26 (192x26 for the disqualified one); a null image for Badge::None.
QImage badge(Badge which);

enum class Face {
    Title,        // championship, event and date of the card, numbers of the strip
    Label,        // the card's label texts and captions
    Digits,       // the card's times
    Name,         // the strip's pilot names
    Caption,      // the strip's captions and moment
    Value,        // the strip's figures
};
/// The face with a character height of `pixels`.
QFont font(Face face, int pixels);

}  // namespace media::art
