#pragma once

#include <QObject>
#include <QString>

namespace velmora::ui {

// What every top bar shows of who works here, and the way their "Schimbă utilizatorul" reaches
// the shell: one object for the whole window, kept by the shell from the login model.
class SesiuneView : public QObject {
    Q_OBJECT

  public:
    static SesiuneView& instanta();

    // Whether login is on: only then do the bars show the name and the button.
    bool activa() const { return activa_; }
    // Who is logged in; empty while nobody is.
    const QString& utilizator() const { return utilizator_; }
    void seteaza(bool activa, const QString& utilizator);

  signals:
    // A bar's "Schimbă utilizatorul" was tapped.
    void schimbaUtilizatorul();
    // activa() or utilizator() changed.
    void schimbata();
    // Login was turned on or off here (the back office): the shell reads it again.
    void autentificareSchimbata();

  private:
    bool activa_ = false;
    QString utilizator_;
};

}  // namespace velmora::ui
