/*
 * Works the catalog tabs as a user would, with clicks, typing and list choices on real widgets,
 * and checks both what is drawn and what reaches the database. Widgets are found by object name,
 * such as "camp-nume" for a field or "comuta-" followed by a row's id. Every click ends in
 * `pas()`, which runs the waiting jobs and deletes the widgets they replaced. A pointer taken
 * before a click may therefore be dangling after it, and has to be looked up again.
 */
#include "ui/backoffice/panou_catalog_view.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "domain/baza_sql.h"
#include "support/manual_executor.h"
#include "support/test_host.h"
#include "ui/backoffice/panouri_catalog.h"
#include "ui/shell/stil_view.h"

namespace velmora::ui {
namespace {

using nlohmann::json;

// The view is declared last so that it is destroyed first, while the executor it was given and the
// database still exist.
class PanouCatalogViewTest : public ::testing::Test {
  protected:
    void arata(ConfiguratieCatalog configuratie) {
        panou_ = std::make_unique<PanouCatalogView>(std::move(configuratie), executor_);
        panou_->resize(1100, 700);
        panou_->show();
        // Keyboard focus is reported only inside the active window, and the product test checks
        // which field has it.
        QApplication::setActiveWindow(panou_.get());
        pas();
    }

    // Runs every waiting job and lets the widgets replaced meanwhile go.
    void pas() {
        // The order matters: the jobs' answers replace widgets, and `processEvents()` on its own
        // does not carry out deferred deletions. Skipping the middle step would let a lookup by
        // name find an old row or form.
        executor_.runAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();  // widgets added to a shown parent appear queued
    }

    template <typename T = QWidget>
    T* widget(const QString& nume) {
        // A function that returns a value cannot use ASSERT, so a missing widget is recorded as a
        // failure and null is returned. Callers that go on to use the pointer check it themselves.
        T* gasit = panou_->findChild<T*>(nume);
        EXPECT_NE(gasit, nullptr) << nume.toStdString();
        return gasit;
    }

    void apasa(const QString& nume) {
        QPushButton* buton = widget<QPushButton>(nume);
        ASSERT_NE(buton, nullptr);
        QTest::mouseClick(buton, Qt::LeftButton);
        pas();
    }

    void scrie(const QString& camp, const QString& text) {
        QLineEdit* linie = widget<QLineEdit>("camp-" + camp);
        ASSERT_NE(linie, nullptr);
        // As typed or pasted by the user: replaces the text and reports an edit.
        linie->selectAll();
        // `insert()` overwrites the selection and emits `textEdited`, which `setText()` would not.
        linie->insert(text);
    }

    void alege(const QString& camp, int index) {
        QComboBox* lista = widget<QComboBox>("camp-" + camp);
        ASSERT_NE(lista, nullptr);
        lista->setCurrentIndex(index);
        // Changing the index from code does not emit `activated`, which Qt keeps for choices made
        // by the user, so it is sent by hand.
        emit lista->activated(index);
    }

    QString titluFormular() {
        auto* formular = widget<QWidget>("formular");
        // Takes the first label found under the form, so the title has to stay ahead of the field
        // labels.
        return formular == nullptr ? QString() : formular->findChild<QLabel*>()->text();
    }

    // Throws when nothing matches, so it is for rows that must exist.
    json rand(const std::string& query) { return bazaDeDate().select(query).at(0); }

    // Edits the newest row of `tabel` and deactivates it, checking the row as drawn.
    void editeazaSiDezactiveaza(const std::string& tabel, const QString& titluEditare,
                                const QString& numeNou) {
        // The newest row is the one with the highest id, so this is called right after adding one,
        // while it is still active.
        const QString id = QString::number(
            rand("SELECT id FROM " + tabel + " ORDER BY id DESC").at("id").get<int>());
        apasa("editeaza-" + id);
        EXPECT_EQ(titluFormular(), titluEditare);
        scrie("nume", numeNou);
        apasa("btn-salveaza");
        // Searched for directly, because `widget()` would report the expected absence as a
        // failure.
        EXPECT_EQ(panou_->findChild<QWidget*>("formular"), nullptr);
        EXPECT_EQ(rand("SELECT nume FROM " + tabel + " WHERE id = " + id.toStdString())
                      .at("nume")
                      .get<std::string>(),
                  numeNou.toStdString());

        apasa("comuta-" + id);
        EXPECT_EQ(
            rand("SELECT activ FROM " + tabel + " WHERE id = " + id.toStdString()).at("activ"), 0);
        // Looked up after the toggle, since the list has been redrawn.
        QWidget* linie = widget("rand-" + id);
        ASSERT_NE(linie, nullptr);
        EXPECT_TRUE(areStil(linie, "rand-inactiv"));
        EXPECT_EQ(widget<QPushButton>("comuta-" + id)->text(), "Activează");
        QWidget* lista = linie->parentWidget();
        // Only direct children named as rows are taken, which leaves out anything nested inside a
        // row. Their order as children stands for their order on the screen.
        const QList<QFrame*> randuri =
            lista->findChildren<QFrame*>(QRegularExpression("^rand-"), Qt::FindDirectChildrenOnly);
        EXPECT_EQ(randuri.back(), linie) << "an inactive row goes to the end";
    }

    testing::TestHost host_;
    testing::ManualExecutor executor_;
    std::unique_ptr<PanouCatalogView> panou_;
};

TEST_F(PanouCatalogViewTest, ProductAddEditDeactivate) {
    arata(configuratieProduse());
    apasa("btn-adauga");
    EXPECT_EQ(titluFormular(), "Produs nou");
    EXPECT_EQ(QApplication::focusWidget(), widget("camp-nume")) << "\"Denumire\" takes the focus";
    EXPECT_EQ(widget<QComboBox>("camp-categorie_id")->currentText(), "alege…");
    EXPECT_EQ(widget<QLineEdit>("camp-pret")->placeholderText(), "32,50");

    scrie("nume", "Limonadă");
    // Only the name is filled in, so the category rule stops the save and nothing is written.
    apasa("btn-salveaza");
    QLabel* mesaj = widget<QLabel>("mesaj-formular");
    EXPECT_TRUE(mesaj->isVisible());
    EXPECT_EQ(mesaj->text(), "Alege o categorie.");

    // Entry 0 is "alege…", so 1 is the first real category. The name typed before the refused save
    // is not typed again: the form must have kept it.
    alege("categorie_id", 1);
    scrie("pret", "14,5");
    alege("cota_tva", 1);
    apasa("btn-salveaza");
    const json scris = rand("SELECT * FROM produse ORDER BY id DESC");
    EXPECT_EQ(scris.at("nume"), "Limonadă");
    // "14,5" means 14 lei and 50 bani, stored as 1450 and drawn further down as "14,50 lei".
    EXPECT_EQ(scris.at("pret_bani"), 1450);
    EXPECT_EQ(scris.at("cota_tva"), 21);
    const QString id = QString::number(scris.at("id").get<int>());
    QWidget* linie = widget("rand-" + id);
    ASSERT_NE(linie, nullptr);
    QStringList texte;
    // All the row's label texts are collected, so the checks do not depend on the order of the
    // cells.
    for (QLabel* label : linie->findChildren<QLabel*>()) {
        texte << label->text();
    }
    EXPECT_TRUE(texte.contains("14,50 lei")) << texte.join('|').toStdString();
    EXPECT_TRUE(texte.contains("TVA 21%"));

    editeazaSiDezactiveaza("produse", "Editează produs", "Limonadă mare");

    // The dimmed row's buttons still work.
    apasa("comuta-" + id);
    EXPECT_EQ(rand("SELECT activ FROM produse WHERE id = " + id.toStdString()).at("activ"), 1);
    EXPECT_FALSE(areStil(widget("rand-" + id), "rand-inactiv"));
}

TEST_F(PanouCatalogViewTest, CategoryAddEditDeactivate) {
    arata(configuratieCategorii());
    apasa("btn-adauga");
    EXPECT_EQ(titluFormular(), "Categorie nouă");
    scrie("nume", "Deserturi");
    scrie("pozitie", "9");
    apasa("btn-salveaza");
    const json scris = rand("SELECT * FROM categorii ORDER BY id DESC");
    EXPECT_EQ(scris.at("nume"), "Deserturi");
    // The colour was never touched, so the form's default is stored; it must also outlast the
    // rename and the toggle below.
    EXPECT_EQ(scris.at("culoare"), "#2B6CB0");
    EXPECT_EQ(scris.at("pozitie"), 9);

    editeazaSiDezactiveaza("categorii", "Editează categorie", "Dulciuri");
    EXPECT_EQ(rand("SELECT culoare FROM categorii ORDER BY id DESC").at("culoare"), "#2B6CB0");
}

TEST_F(PanouCatalogViewTest, TableAddEditDeactivateAndRefusal) {
    arata(configuratieMese());
    apasa("btn-adauga");
    EXPECT_EQ(titluFormular(), "Masă nouă");
    EXPECT_EQ(widget<QLineEdit>("camp-zona")->text(), "Salon");
    scrie("nume", "Masa 30");
    scrie("zona", "Terasă");
    apasa("btn-salveaza");
    EXPECT_EQ(rand("SELECT zona FROM mese ORDER BY id DESC").at("zona"), "Terasă");
    editeazaSiDezactiveaza("mese", "Editează masă", "Masa 31");

    // A table with an open order: the refusal shows above the list while no form is open.
    const json ocupata = rand("SELECT id, nume FROM mese WHERE activ = 1 ORDER BY pozitie");
    // Inserted behind the view's back, after its last read, so the refusal has to come from a
    // check made when the button is pressed.
    bazaDeDate().execute("INSERT INTO comenzi (masa_id) VALUES ($1)",
                         json::array({ocupata.at("id")}));
    apasa("comuta-" + QString::number(ocupata.at("id").get<int>()));
    QLabel* mesaj = widget<QLabel>("mesaj-lista");
    EXPECT_TRUE(mesaj->isVisible());
    EXPECT_EQ(mesaj->text().toStdString(),
              "„" + ocupata.at("nume").get<std::string>() +
                  "\" are o comandă deschisă — încaseaz-o înainte s-o dezactivezi.");
}

}  // namespace
}  // namespace velmora::ui
