/*
 * Taps and types in the station, note and category tabs, then compares the widgets with the rows
 * the domain functions read back. SetUp() builds one frame with the three tabs, and the helpers
 * search only the panel now shown, so a test has to choose its tab before it names a widget there.
 * apasa(), alege() and tab() end with pas(), which lets queued work finish; scrie() does not, so
 * its edit is followed up by the next of them. Rows are addressed by object names that end in the
 * database id.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "domain/baza_sql.h"
#include "domain/bucatarie/lucrari_bucatarie.h"
#include "domain/bucatarie/note_predefinite.h"
#include "domain/bucatarie/statii.h"
#include "domain/setari.h"
#include "host/printer_messages.h"
#include "support/captura_marimi.h"
#include "support/manual_executor.h"
#include "support/test_host.h"
#include "ui/backoffice/formular_catalog.h"
#include "ui/backoffice/panou_note.h"
#include "ui/backoffice/panou_statii.h"
#include "ui/backoffice/panouri_admin_view.h"
#include "ui/shell/cadru_taburi_view.h"
#include "ui/shell/tema_view.h"

namespace velmora::ui {
namespace {

using nlohmann::json;

// The kitchen's tabs of the administration frame (stations, notes) and the categories tab that
// sends a category to a station, themed, on the demo data, driven through their widgets.
class PanouriBucatarieViewTest : public ::testing::Test {
  protected:
    void SetUp() override {
        aplicaTema(*qApp);
        FabricaEcrane fabrica;
        inregistreazaPanouriAdmin(fabrica, executor_);
        std::vector<TabCadru> taburi;
        // The stations tab is listed first and is the one open at the start: the stations test
        // uses its widgets without choosing a tab.
        for (const auto& [id, eticheta] : {std::pair{"statii", "Stații"},
                                           {"note", "Note bucătărie"},
                                           {"categorii", "Categorii"}}) {
            taburi.push_back({id, eticheta, fabrica.panouriAdmin.at(id)});
        }
        cadru_ = std::make_unique<CadruTaburi>("Administrare", taburi);
        cadru_->resize(1280, 800);
        cadru_->show();
        pas();
    }

    // The frame is destroyed before the theme is cleared, so its widgets are not restyled on their
    // way out.
    void TearDown() override {
        cadru_.reset();
        qApp->setStyleSheet({});
    }

    void pas() {
        executor_.runAll();
        // processEvents() alone does not carry out deleteLater() requests when no event loop is
        // running. Without this line a widget already given up would stay in the tree and still be
        // found by name.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    template <typename T = QWidget>
    T* widget(const QString& nume) {
        T* gasit = cadru_->panouCurent()->findChild<T*>(nume);
        EXPECT_NE(gasit, nullptr) << nume.toStdString();
        return gasit;
    }
    // A tap: the content scrolls kinetically, which holds back a synthetic press on a list that
    // can scroll until it knows the press is no drag, so the button is clicked as a tap ends.
    void apasa(const QString& nume) {
        widget<QPushButton>(nume)->click();
        pas();
    }
    // As typed or pasted: replaces the text and reports an edit.
    void scrie(const QString& camp, const QString& text) {
        QLineEdit* linie = widget<QLineEdit>(camp);
        linie->selectAll();
        linie->insert(text);
    }
    void alege(const QString& lista, const QString& text) {
        auto* alegere = widget<QComboBox>(lista);
        const int index = alegere->findText(text);
        ASSERT_NE(index, -1) << text.toStdString();
        // Setting the index from code does not emit activated(), which Qt keeps for a choice made
        // by the user, so the signal is sent by hand for the panel to take it as one.
        alegere->setCurrentIndex(index);
        emit alegere->activated(index);
        pas();
    }
    std::string mesaj() { return widget<QLabel>("mesaj")->text().toStdString(); }
    void tab(const QString& id) {
        cadru_->alegeTab(id);
        pas();
    }
    // Gives the first row, or a JSON null when the query finds none; at() on that null throws, so
    // a missing row fails the test instead of passing as an empty value.
    static json rand(const std::string& query) {
        const json randuri = bazaDeDate().select(query);
        return randuri.empty() ? json() : randuri.at(0);
    }

    // Every control of the panel shown is named for a screen reader.
    void totulAreNume() {
        for (QWidget* w : cadru_->panouCurent()->findChildren<QWidget*>()) {
            if (w->isVisible() && (qobject_cast<QAbstractButton*>(w) != nullptr ||
                                   qobject_cast<QLineEdit*>(w) != nullptr ||
                                   qobject_cast<QComboBox*>(w) != nullptr)) {
                QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
                ASSERT_NE(iface, nullptr);
                // The object name goes into the message because the accessible name is the very
                // thing that is missing.
                EXPECT_FALSE(iface->text(QAccessible::Name).isEmpty())
                    << w->objectName().toStdString();
            }
        }
    }

    // The frame is declared last, so even without TearDown() it would be destroyed before the
    // executor and the host its panels work with.
    testing::TestHost host_;
    testing::ManualExecutor executor_;
    std::unique_ptr<CadruTaburi> cadru_;
};

TEST_F(PanouriBucatarieViewTest, StationsAreAddedEditedAndDeactivated) {
    EXPECT_TRUE(widget("fara-statii")->isVisible());
    EXPECT_EQ(widget<QLineEdit>("camp-termen")->text(), "10") << "the default limit";

    apasa("btn-adauga");
    scrie("camp-nume", "Bar");
    // An address without a port is refused with the host's own message. The same address with
    // ":9100" is accepted below, from the form that stayed open.
    scrie("camp-adresa", "10.0.0.5");
    apasa("btn-salveaza");
    EXPECT_EQ(mesaj(), host::invalidPrinterAddress("10.0.0.5"));
    EXPECT_NE(widget("formular-statie"), nullptr) << "the form stays as typed";
    scrie("camp-adresa", "10.0.0.5:9100");
    apasa("btn-salveaza");
    ASSERT_EQ(toateStatiile().size(), 1u);
    // The new row's id is read from the store, since the names of its buttons are built from it.
    const QString id = QString::number(toateStatiile().front().id);
    EXPECT_FALSE(widget("fara-statii")->isVisible());

    apasa("editeaza-" + id);
    EXPECT_EQ(widget<QLineEdit>("camp-nume")->text(), "Bar");
    scrie("camp-nume", "Bar de zi");
    scrie("camp-rezerva", "10.0.0.6:9100");
    totulAreNume();
    testing::capturaLaAmbeleMarimi(cadru_.get(), "admin-statii");
    apasa("btn-salveaza");
    // The edit keeps the id, the untouched address and the active flag; only the name and the
    // spare address differ.
    EXPECT_EQ(toateStatiile().front(),
              (RandStatie{id.toLongLong(), "Bar de zi", "10.0.0.5:9100", "10.0.0.6:9100", 1}));

    // The same button switches a station both ways, so once the station is off its text offers to
    // turn it on.
    apasa("comuta-" + id);
    EXPECT_EQ(toateStatiile().front().activ, 0);
    EXPECT_EQ(widget<QPushButton>("comuta-" + id)->text(), "Activează");

    // The limit is a whole number of minutes, 1 to 240, saved on its own.
    for (const char* gresit : {"0", "241", "7,5", ""}) {
        scrie("camp-termen", gresit);
        apasa("btn-termen");
        EXPECT_EQ(mesaj(), kTermenInvalid) << gresit;
    }
    scrie("camp-termen", "25");
    apasa("btn-termen");
    EXPECT_EQ(mesaj(), kTermenSalvat);
    EXPECT_EQ(citesteSetari().at(kTermenBonuriMinute), "25");
}

TEST_F(PanouriBucatarieViewTest, NotesAreAddedEditedFilteredAndRemoved) {
    tab("note");
    EXPECT_TRUE(widget("fara-note")->isVisible());
    apasa("btn-adauga");
    scrie("camp-text", "în sânge");
    // The form stays open after the refusal with its text kept: choosing the category and saving
    // again is enough to store the note.
    apasa("btn-salveaza");
    EXPECT_EQ(mesaj(), kAlegeCategorie);
    alege("camp-categorie", "Pizza");
    apasa("btn-salveaza");
    apasa("btn-adauga");
    alege("camp-categorie", "Pizza");
    scrie("camp-text", "fără ceapă");
    // Position 0 puts this note ahead of the earlier one, so the list below starts with "fără
    // ceapă" although it was added second.
    scrie("camp-pozitie", "0");
    apasa("btn-salveaza");
    const std::int64_t pizza = rand("SELECT id FROM categorii WHERE nume = 'Pizza'").at("id");
    EXPECT_EQ(noteCategoriei(pizza), (std::vector<std::string>{"fără ceapă", "în sânge"}));
    EXPECT_NE(widget("grup-" + QString::number(pizza)), nullptr);

    // Another category's note; the filter shows one category at a time.
    apasa("btn-adauga");
    alege("camp-categorie", "Bauturi");
    scrie("camp-text", "cu gheață");
    apasa("btn-salveaza");
    // The id is looked up in the store and not on the screen, so it is found for a note that the
    // filter hides as well.
    const auto id = [](const std::string& text) {
        for (const RandNotaPredefinita& nota : toateNotelePredefinite()) {
            if (nota.text == text) {
                return QString::number(nota.id);
            }
        }
        return QString();
    };
    alege("alege-filtru", "Pizza");
    // The panel is searched directly because widget() would report the expected null as a failure.
    EXPECT_EQ(cadru_->panouCurent()->findChild<QWidget*>("rand-" + id("cu gheață")), nullptr);
    EXPECT_NE(widget("rand-" + id("în sânge")), nullptr);

    apasa("editeaza-" + id("în sânge"));
    scrie("camp-text", "în sânge, bine");
    totulAreNume();
    testing::capturaLaAmbeleMarimi(cadru_.get(), "admin-note");
    apasa("btn-salveaza");
    // Editing the text leaves the note in its place: the one at position 0 still comes first.
    EXPECT_EQ(noteCategoriei(pizza), (std::vector<std::string>{"fără ceapă", "în sânge, bine"}));

    apasa("editeaza-" + id("fără ceapă"));
    // A note is removed from its own edit form, and that form has to close with it.
    apasa("btn-sterge");
    EXPECT_EQ(noteCategoriei(pizza), (std::vector<std::string>{"în sânge, bine"}));
    EXPECT_EQ(cadru_->panouCurent()->findChild<QWidget*>("formular-nota"), nullptr);
}

TEST_F(PanouriBucatarieViewTest, ACategoryChoosesItsStationOnceThereIsOne) {
    tab("categorii");
    apasa("editeaza-1");
    // isVisibleTo() asks whether the field, or a parent of it below the frame, is hidden, without
    // depending on the frame itself being on screen.
    EXPECT_FALSE(widget("camp-statie_id")->isVisibleTo(cadru_.get())) << "no station yet";
    apasa("btn-renunta");

    // Both stations are stored through the domain functions, without the panels. One is then
    // switched off, so the list can show that it leaves inactive stations out.
    salveazaStatie({0, "Bar", "10.0.0.5:9100", ""}, std::nullopt);
    salveazaStatie({0, "Grătar", "10.0.0.7:9100", ""}, std::nullopt);
    const std::int64_t bar = rand("SELECT id FROM statii WHERE nume = 'Bar'").at("id");
    seteazaStatieActiva(rand("SELECT id FROM statii WHERE nume = 'Grătar'").at("id"), false);
    // Going to another tab and back makes the categories tab pick up the stations stored
    // meanwhile.
    tab("statii");
    tab("categorii");
    apasa("editeaza-1");
    auto* statie = widget<QComboBox>("camp-statie_id");
    ASSERT_TRUE(statie->isVisibleTo(cadru_.get()));
    QStringList optiuni;
    for (int i = 0; i < statie->count(); ++i) {
        optiuni << statie->itemText(i);
    }
    EXPECT_EQ(optiuni, (QStringList{"Bucătărie (imprimanta din setări)", "Bar"}))
        << "an inactive station is not offered";
    alege("camp-statie_id", "Bar");
    apasa("btn-salveaza");
    EXPECT_EQ(rand("SELECT statie_id FROM categorii WHERE id = 1").at("statie_id"), bar);
    // The row's texts are gathered from all its labels, so the check does not depend on which
    // column holds the station.
    QStringList celule;
    for (const QLabel* celula : widget("rand-1")->findChildren<QLabel*>()) {
        celule << celula->text();
    }
    EXPECT_TRUE(celule.contains("Bar")) << "the row says where its tickets go";

    apasa("editeaza-1");
    EXPECT_EQ(widget<QComboBox>("camp-statie_id")->currentText(), "Bar");
    // The first entry stands for having no station of its own: choosing it writes a null to the
    // category, not an id.
    alege("camp-statie_id", "Bucătărie (imprimanta din setări)");
    apasa("btn-salveaza");
    EXPECT_TRUE(rand("SELECT statie_id FROM categorii WHERE id = 1").at("statie_id").is_null());
}

}  // namespace
}  // namespace velmora::ui
