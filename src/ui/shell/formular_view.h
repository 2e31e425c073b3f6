#pragma once

#include <QString>
#include <Qt>
#include <cstdint>
#include <optional>
#include <string>

class QFrame;
class QHBoxLayout;
class QLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class QWidget;

namespace velmora::ui {

class FluxLayout;

// The pieces every back-office and inventory form is made of, so each panel lays them out the
// same way.

// A message line (style "form-eroare") named `nume`, wrapping, hidden while it has no text.
QLabel* liniaMesaj(const QString& nume, QWidget* parent);
// Shows the message, or hides the line when there is none.
void arataMesaj(QLabel* linie, const std::optional<std::string>& mesaj);

// A form box (style "admin-form", inset 16, 14 below it) with its heading. `suport` is what goes
// into the panel's column; the box's own contents go into `coloana`.
struct CutieFormular {
    QFrame* suport;
    QFrame* cutie;
    QVBoxLayout* coloana;
    QLabel* antet;
};
CutieFormular cutieFormular(const QString& antet, QWidget* parent);

// The buttons under a form box's fields, left-aligned: the primary one (style "btn-salveaza") and
// "Renunță" (style "btn-renunta"), named as given.
struct ButoaneFormular {
    QPushButton* primar;
    QPushButton* renunta;
};
ButoaneFormular butoaneFormular(const CutieFormular& cutie, const QString& textPrimar,
                                const QString& numePrimar, const QString& numeRenunta);

// An explanation or empty-list text (style "setari-explicatie"), wrapping at its maximum width.
QLabel* explicatie(const QString& text, QWidget* parent);

// The fields of a form (style "form-randuri"): a row that wraps.
FluxLayout* randCampuri(QWidget* campuri);

// A field under its label; the field's accessible name is the label's text.
QWidget* campCuEticheta(const QString& eticheta, QWidget* camp, QWidget* parent,
                        Qt::Alignment aliniere = {});

// A text field named `nume`. Quantities and prices ask for a decimal keypad.
enum class Tastatura { Text, Zecimal, Cifre };
QLineEdit* campText(const QString& nume, const QString& text, Tastatura tastatura, QWidget* parent);

// Enter in the field presses the form's primary button.
void enterApasa(QLineEdit* camp, QPushButton* buton);

// A list row (style "admin-rand": a row, gaps 14, inset 10 14) named `nume`; its cells go into
// `celule`.
QFrame* randLista(const QString& nume, QWidget* parent, QHBoxLayout** celule);

// A row of a list kept in order by position ("rand-<id>"): its text, named and narrowing,
// "Poziția N" and an "Editează" button ("editeaza-<id>") described by the text; further cells go
// into `celule` after it.
struct RandPozitie {
    QFrame* rand;
    QPushButton* editeaza;
};
RandPozitie randCuPozitie(std::int64_t id, const QString& text, std::int64_t pozitie,
                          QWidget* parent, QHBoxLayout** celule);

// A list (style "admin-lista", object name "lista") whose rows go into `randuri`, 6 apart.
QFrame* listaRanduri(QWidget* parent, QVBoxLayout** randuri);

// Deletes every widget in the layout (later, as one of them may be running a click).
void golesteLayout(QLayout* layout);

}  // namespace velmora::ui
