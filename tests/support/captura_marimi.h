#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QSize>
#include <QString>
#include <QWidget>

namespace velmora::testing {

// Saves `fereastra` as "<nume>-1280x800.png" and "<nume>-1024x700.png" into the folder
// VELMORA_CAPTURI names, when it names one, and leaves it at 1280 × 800.
inline void capturaLaAmbeleMarimi(QWidget* fereastra, const QString& nume) {
    const QByteArray folder = qgetenv("VELMORA_CAPTURI");
    if (folder.isEmpty()) {
        return;
    }
    QDir().mkpath(QString::fromLocal8Bit(folder));
    for (const QSize marime : {QSize(1280, 800), QSize(1024, 700)}) {
        fereastra->resize(marime);
        QCoreApplication::processEvents();
        const QString cale = QString("%1/%2-%3x%4.png")
                                 .arg(QString::fromLocal8Bit(folder), nume)
                                 .arg(marime.width())
                                 .arg(marime.height());
        EXPECT_TRUE(fereastra->grab().save(cale)) << cale.toStdString();
    }
    fereastra->resize(1280, 800);
}

}  // namespace velmora::testing
