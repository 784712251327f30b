#include "TimeImageArt.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QHash>
#include <QPainter>
#include <QSvgRenderer>

static void loadMediaResources() { Q_INIT_RESOURCE(media); }

namespace media::art {

namespace {

QImage render(const QString& name, QSize size) {
    loadMediaResources();
    QSvgRenderer svg(QStringLiteral(":/media/") + name);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    svg.render(&p, QRectF(QPointF(0, 0), size));
    return image;
}

struct Artwork {
    // The card background covers its whole area: kept opaque, it is copied
    // rather than blended onto every card.
    QImage card = render(QStringLiteral("card_background.svg"), {1050, 600})
                      .convertToFormat(QImage::Format_RGB32);
    QImage strip = [] {
        // Keep the key colour exact: anything not painted stays pure black.
        QImage drawn = render(QStringLiteral("strip_background.svg"), {1680, 149});
        QImage opaque(drawn.size(), QImage::Format_RGB32);
        opaque.fill(Qt::black);
        QPainter(&opaque).drawImage(0, 0, drawn);
        return opaque;
    }();
    QImage won = render(QStringLiteral("badge_won.svg"), {193, 26});
    QImage foul = render(QStringLiteral("badge_foul.svg"), {193, 26});
    QImage disqualified = render(QStringLiteral("badge_disqualified.svg"), {192, 26});
};

const Artwork& artwork() {
    static const Artwork a;
    return a;
}

/// Loads a font file once and gives its family; `fallback` when it is missing.
QString family(const QString& file, const QString& wanted, const QString& fallback) {
    if (QFontDatabase::families().contains(wanted)) return wanted;
    const int id = QFontDatabase::addApplicationFont(file);
    const QStringList loaded = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
    return loaded.isEmpty() ? fallback : loaded.first();
}

struct Families {
    QString sans = family(QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"),
                          QStringLiteral("DejaVu Sans"), QStringLiteral("Sans Serif"));
    QString geometric =
        family(QStringLiteral("/usr/share/fonts/opentype/urw-base35/URWGothic-Book.otf"),
               QStringLiteral("URW Gothic"), sans);
    QString digits = family(QStringLiteral("/usr/share/fonts/truetype/dseg/DSEG7Classic-Bold.ttf"),
                            QStringLiteral("DSEG7 Classic"), QStringLiteral("Monospace"));
    QString open = [this] {
        // Each style of the family is a file of its own.
        for (const char* style : {"Regular", "Bold", "BoldItalic"})
            QFontDatabase::addApplicationFont(
                QStringLiteral("/usr/share/fonts/truetype/open-sans/OpenSans-%1.ttf")
                    .arg(QLatin1String(style)));
        return QFontDatabase::families().contains(QStringLiteral("Open Sans"))
                   ? QStringLiteral("Open Sans")
                   : sans;
    }();
};

const Families& families() {
    static const Families f;
    return f;
}

}  // namespace

QImage cardBackground() { return artwork().card; }
QImage stripBackground() { return artwork().strip; }

QImage badge(Badge which) {
    switch (which) {
    case Badge::Won: return artwork().won;
    case Badge::Foul: return artwork().foul;
    case Badge::Disqualified: return artwork().disqualified;
    case Badge::None: break;
    }
    return {};
}

QFont font(Face face, int pixels) {
    const Families& f = families();
    QFont font;
    switch (face) {
    case Face::Title: font = QFont(f.geometric); break;
    case Face::Label: font = QFont(f.sans); font.setBold(true); break;
    case Face::Digits:
        font = QFont(f.digits);
        font.setBold(true);
        // The segment face runs wider than the narrow digital face the
        // layout was drawn for; squeeze it so the columns stay apart.
        font.setStretch(78);
        break;
    case Face::Name: font = QFont(f.open); font.setBold(true); font.setItalic(true); break;
    case Face::Caption: font = QFont(f.open); break;
    case Face::Value: font = QFont(f.open); font.setBold(true); break;
    }
    font.setPixelSize(pixels);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

}  // namespace media::art
