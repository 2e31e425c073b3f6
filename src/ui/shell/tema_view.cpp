/*
 * Builds the application's look from one list of named colours and a chain of fonts. aplicaTema()
 * sets the font first, then the palette, then the style sheet that foaieDeStil() makes by filling
 * the placeholders of the theme resource, and last a filter that gives buttons their cursor.
 */
#include "ui/shell/tema_view.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QPalette>
#include <QRegularExpression>

// The resources are compiled into a static library; they must be registered by name.
static void incarcaResurse() {
    // The macro cannot be used inside a namespace, hence a function outside velmora::ui.
    Q_INIT_RESOURCE(velmora);
}

namespace velmora::ui {

namespace {

// Buttons get a pointing hand, and an ordinary cursor while disabled.
class CursorButoane : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        // Polish arrives before a widget is first shown and EnabledChange on later switches, so
        // the cursor is right from the start and stays so.
        if (event->type() == QEvent::Polish || event->type() == QEvent::EnabledChange) {
            if (auto* buton = qobject_cast<QAbstractButton*>(object)) {
                buton->setCursor(buton->isEnabled() ? Qt::PointingHandCursor : Qt::ArrowCursor);
            }
        }
        return QObject::eventFilter(object, event);
    }
};

// Digits of equal width keep columns of numbers aligned; a single one that differs from '0' fails
// the font.
bool cifreEgale(const QFont& font) {
    QFontMetrics metrics(font);
    const int latime = metrics.horizontalAdvance(QLatin1Char('0'));
    for (char cifra = '1'; cifra <= '9'; ++cifra) {
        if (metrics.horizontalAdvance(QLatin1Char(cifra)) != latime) {
            return false;
        }
    }
    return true;
}

QStringList lantFonturi() {
    QStringList familii{"Segoe UI"};
    const QString sistem = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    // The system family is skipped when empty or already listed, so the chain has two or three
    // entries.
    if (!sistem.isEmpty() && !familii.contains(sistem)) {
        familii << sistem;
    }
    familii << "sans-serif";
    return familii;
}

}  // namespace

const std::vector<std::pair<QString, QString>>& paleta() {
    static const std::vector<std::pair<QString, QString>> culori = {
        {"fundal", "#1a202c"},        {"panou", "#2d3748"},         {"panou-deschis", "#4a5568"},
        {"text", "#f7fafc"},          {"text-secundar", "#a0aec0"}, {"accent", "#38a169"},
        {"accent-apasat", "#2f855a"}, {"ocupat", "#dd6b20"},        {"pericol", "#e53e3e"},
        {"rosu-deschis", "#feb2b2"},
    };
    return culori;
}

// An unknown name gives an empty string, from which QColor makes an invalid colour, so the names
// used in aplicaTema() must match paleta().
QString culoare(const QString& nume) {
    for (const auto& [cheie, valoare] : paleta()) {
        if (cheie == nume) {
            return valoare;
        }
    }
    return {};
}

QString fontCifre() {
    QFont font;
    font.setFamilies(lantFonturi());
    if (cifreEgale(font)) {
        // QFontInfo names the family really in use, which may be a later one of the chain.
        return QFontInfo(font).family();
    }
    return "DejaVu Sans";
}

QString foaieDeStil() {
    incarcaResurse();
    QFile fisier(":/tema.qss");
    if (!fisier.open(QIODevice::ReadOnly)) {
        // Without the resource the application gets an empty sheet and keeps just the font and
        // palette.
        return {};
    }
    QString foaie = QString::fromUtf8(fisier.readAll());
    for (const auto& [nume, valoare] : paleta()) {
        // The closing parenthesis is part of the pattern, so replacing var(--text) does not touch
        // var(--text-secundar).
        foaie.replace("var(--" + nume + ")", valoare);
    }
    foaie.replace("var(--font-cifre)", fontCifre());
    return foaie;
}

void aplicaTema(QApplication& app) {
    QFont font = app.font();
    font.setFamilies(lantFonturi());
    font.setPixelSize(16);
    app.setFont(font);

    QPalette paleta;
    paleta.setColor(QPalette::Window, QColor(culoare("fundal")));
    paleta.setColor(QPalette::WindowText, QColor(culoare("text")));
    paleta.setColor(QPalette::Base, QColor(culoare("fundal")));
    paleta.setColor(QPalette::AlternateBase, QColor(culoare("panou")));
    paleta.setColor(QPalette::Text, QColor(culoare("text")));
    paleta.setColor(QPalette::Button, QColor(culoare("panou-deschis")));
    paleta.setColor(QPalette::ButtonText, QColor(culoare("text")));
    paleta.setColor(QPalette::Highlight, QColor(culoare("panou-deschis")));
    paleta.setColor(QPalette::HighlightedText, QColor(culoare("text")));
    paleta.setColor(QPalette::PlaceholderText, QColor(culoare("text-secundar")));
    paleta.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(culoare("text-secundar")));
    app.setPalette(paleta);

    // Must follow setFont(): fontCifre() measures a default QFont, which takes the application's
    // size of 16 pixels.
    app.setStyleSheet(foaieDeStil());
    app.installEventFilter(new CursorButoane(&app));
}

}  // namespace velmora::ui
