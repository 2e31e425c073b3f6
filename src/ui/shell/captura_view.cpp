/*
 * Reads the picture options from the command line and paints a widget into a PNG file.
 * dinArgumente collects the options in a scratch value and returns it only if --screenshot was
 * among them; salveaza first settles pending layouts, then renders into an image and saves it.
 */
#include "ui/shell/captura_view.h"

#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QWidget>
#include <stdexcept>
#include <string>

namespace velmora::ui {

std::optional<Captura> Captura::dinArgumente(int argc, char** argv) {
    std::optional<Captura> captura;
    Captura citita;
    bool cerut = false;
    for (int i = 1; i < argc; ++i) {
        const QString optiune = QString::fromLocal8Bit(argv[i]);
        if (optiune != "--screenshot" && optiune != "--size" && optiune != "--screen" &&
            optiune != "--tab") {
            continue;  // the toolkit's own options
        }
        if (i + 1 >= argc) {
            throw std::invalid_argument(optiune.toStdString() + " needs a value");
        }
        // Steps over the value too, so it is never read as an option: "--tab --size" gives a tab
        // called "--size".
        const QString valoare = QString::fromLocal8Bit(argv[++i]);
        if (optiune == "--screenshot") {
            citita.fisier = valoare;
            cerut = true;
        } else if (optiune == "--size") {
            // Each side takes three or four digits: 1280x800 gives 1280 and 800, while 80x600 is
            // refused.
            static const QRegularExpression forma("^(\\d{3,4})x(\\d{3,4})$");
            const auto potrivire = forma.match(valoare);
            if (!potrivire.hasMatch()) {
                throw std::invalid_argument("--size takes WIDTHxHEIGHT, e.g. 1280x800");
            }
            citita.marime = {potrivire.captured(1).toInt(), potrivire.captured(2).toInt()};
        } else if (optiune == "--tab") {
            citita.tab = valoare;
        } else {
            static const QStringList ecrane{"mese", "comanda", "admin", "gestiune", "rapoarte"};
            if (!ecrane.contains(valoare)) {
                throw std::invalid_argument("--screen takes one of: " +
                                            ecrane.join(", ").toStdString());
            }
            citita.ecran = valoare;
        }
    }
    // Without --screenshot the other options are still checked, and can still throw, but the
    // result is empty.
    if (cerut) {
        captura = citita;
    }
    return captura;
}

bool Captura::salveaza(QWidget* fereastra) const {
    // A list filled just now may still have its layout passes posted (a scroll area sizes its
    // contents on the posted request): the picture shows the window as its next paint would.
    for (int trecere = 0; trecere < 4; ++trecere) {
        // A null receiver means the pending layout requests of all objects. One layout pass can
        // post another for a nested widget, hence the repeats, with a fixed limit so that it ends.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    }
    QImage imagine(fereastra->size(), QImage::Format_ARGB32);
    // A new QImage holds uninitialised pixels, which would show wherever the widget paints
    // nothing.
    imagine.fill(Qt::transparent);
    fereastra->render(&imagine);
    // False when the file cannot be written.
    return imagine.save(fisier, "PNG");
}

}  // namespace velmora::ui
