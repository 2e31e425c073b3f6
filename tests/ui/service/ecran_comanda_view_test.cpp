#include "ui/service/ecran_comanda_view.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <cstdlib>
#include <filesystem>

#include "domain/baza_sql.h"
#include "domain/catalog/liste_active.h"
#include "domain/comenzi/carte_comenzi.h"
#include "domain/comenzi/citeste_mese.h"
#include "domain/comenzi/plata.h"
#include "domain/setari.h"
#include "support/manual_executor.h"
#include "support/test_host.h"
#include "ui/shell/stil_view.h"
#include "ui/shell/tema_view.h"

namespace velmora::ui {
namespace {

class EcranComandaViewTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The theme belongs to the application, which outlives the single tests, so it is applied
        // once per process.
        static bool temaAplicata = false;
        if (!temaAplicata) {
            aplicaTema(*qApp);
            temaAplicata = true;
        }
    }

    // The order screen of "Masa 1" (or the index-th table) on the demo data; its opening is left
    // waiting when told.
    void deschide(std::size_t masa = 0, bool doarPorneste = false) {
        DateEcranComanda date;
        date.mese = citesteMese();
        date.masa = date.mese.at(masa);
        date.categorii = categoriiActive();
        date.produse = produseActive();
        date.onInapoi = [this] { ++inapoi_; };
        ecran_ = std::make_unique<EcranComandaView>(executor_, date);
        ecran_->resize(1280, 800);
        ecran_->show();
        if (!doarPorneste) {
            executor_.runAll();
        }
        QApplication::processEvents();
    }
    template <typename T = QPushButton>
    T* gaseste(const QString& nume) {
        T* widget = ecran_->findChild<T*>(nume);
        EXPECT_NE(widget, nullptr) << nume.toStdString();
        return widget;
    }
    void apasa(const QString& nume) {
        QApplication::processEvents();  // widgets added since are shown and laid out
        QPushButton* buton = gaseste(nume);
        ASSERT_TRUE(buton->isVisible()) << nume.toStdString();
        QTest::mouseClick(buton, Qt::LeftButton);
        executor_.runAll();
    }
    // A tap whose work is left waiting.
    void atinge(const QString& nume) {
        QApplication::processEvents();
        QTest::mouseClick(gaseste(nume), Qt::LeftButton);
        QApplication::processEvents();
    }
    // Records a receipt on the order whose file is not in the folder: the next payment asks.
    void bonDisparut() {
        const std::int64_t id = *ecran_->model().comandaId();
        bazaDeDate().execute(
            "UPDATE comenzi SET mod_plata = 'card', bon_fiscal = $2 WHERE id = $1",
            nlohmann::json::array({id, "bon_1765742700123_" + std::to_string(id) + ".txt"}));
    }
    std::size_t bonuriInFolder(const std::filesystem::path& folder) {
        return std::size_t(std::distance(std::filesystem::directory_iterator(folder),
                                         std::filesystem::directory_iterator()));
    }
    // Saves the screen as a PNG into VELMORA_CAPTURI, when that folder is given.
    void captura(const std::string& nume, int latime, int inaltime) {
        const char* folder = std::getenv("VELMORA_CAPTURI");
        if (folder == nullptr) {
            return;
        }
        ecran_->resize(latime, inaltime);
        QApplication::processEvents();
        std::filesystem::create_directories(folder);
        std::string cale = (std::filesystem::path(folder) / (nume + ".png")).string();
        EXPECT_TRUE(ecran_->grab().save(QString::fromStdString(cale)));
    }

    testing::TestHost host_;
    testing::ManualExecutor executor_;
    std::unique_ptr<EcranComandaView> ecran_;
    int inapoi_ = 0;
};

TEST_F(EcranComandaViewTest, CategoriesProductsAndTheBill) {
    deschide();
    // These pointers are used again after the category changes, so the test also relies on the
    // buttons being restyled and not rebuilt.
    QPushButton* pizza = gaseste("categorie-1");
    QPushButton* bauturi = gaseste("categorie-7");
    EXPECT_TRUE(areStil(pizza, "categorie-activa"));
    EXPECT_FALSE(areStil(bauturi, "categorie-activa"));
    EXPECT_NE(gaseste("produs-1"), nullptr);
    // Only products of the current category have a button, and the cola belongs to category 7.
    EXPECT_EQ(ecran_->findChild<QPushButton*>("produs-20"), nullptr);
    EXPECT_EQ(gaseste("produs-1")->accessibleName(), "Pizza Margherita");
    EXPECT_TRUE(gaseste<QLabel>("nota-goala")->isVisible());
    EXPECT_EQ(gaseste("bucatarie")->text(), "Trimite la bucătărie");
    EXPECT_FALSE(gaseste("bucatarie")->isEnabled());
    EXPECT_FALSE(gaseste("incaseaza")->isEnabled());
    EXPECT_FALSE(gaseste("tipareste-nota")->isEnabled());
    EXPECT_FALSE(gaseste("muta-masa")->isEnabled());

    apasa("produs-1");
    apasa("produs-1");
    apasa("categorie-7");
    EXPECT_TRUE(areStil(bauturi, "categorie-activa"));
    EXPECT_FALSE(areStil(pizza, "categorie-activa"));
    apasa("produs-20");
    // 2 x 32,00 + 10,00 = 74,00 lei.
    EXPECT_EQ(gaseste<QLabel>("total")->text(), "74,00 lei");
    EXPECT_EQ(gaseste("bucatarie")->text(), "Trimite la bucătărie (3)");
    EXPECT_TRUE(gaseste("incaseaza")->isEnabled());
    EXPECT_TRUE(gaseste("tipareste-nota")->isEnabled());

    // Row names contain the line id given by the database, so the lines are read from there first.
    std::vector<LinieComanda> linii = citesteLinii(*ecran_->model().comandaId());
    ASSERT_EQ(linii.size(), 2u);
    QWidget* rand = gaseste<QWidget>("linie-" + QString::number(linii[0].id));
    QStringList texte;
    // Collects the texts of the row's labels in order: quantity, name, and the amount for the
    // line, 2 x 32,00 = 64,00.
    for (QLabel* eticheta : rand->findChildren<QLabel*>()) {
        texte << eticheta->text();
    }
    EXPECT_EQ(texte, (QStringList{"2×", "Pizza Margherita", "64,00 lei"}));
    // The button's name has no id, so it is looked up inside its row.
    QTest::mouseClick(rand->findChild<QPushButton*>("minus"), Qt::LeftButton);
    executor_.runAll();
    QApplication::processEvents();
    // One pizza less: 74,00 - 32,00 = 42,00 lei.
    EXPECT_EQ(gaseste<QLabel>("total")->text(), "42,00 lei");

    // The error line shows only while there is a message.
    EXPECT_FALSE(gaseste<QLabel>("eroare")->isVisible());
    // No printer address was set, so this tap brings up the message without a printer being
    // involved.
    apasa("bucatarie");
    EXPECT_TRUE(gaseste<QLabel>("eroare")->isVisible());
    EXPECT_EQ(gaseste<QLabel>("eroare")->text(),
              "Imprimanta nu e configurată. Mergi la Administrare → Setări.");
}

TEST_F(EcranComandaViewTest, PaymentChoicesAndMovePanelTakeTheirPlaces) {
    // Opened before the screen reads its tables; otherwise Masa 2 would be listed as a place to
    // move to.
    std::int64_t vecina = deschideComanda(2);  // Masa 2 is taken
    adaugaProdus(vecina, 15, "Espresso", 900, 11);
    deschide();
    apasa("produs-1");
    apasa("produs-2");
    apasa("produs-2");
    // Marks the three pieces as sent directly in the database, which takes the place of a printed
    // ticket.
    marcheazaTrimise(*ecran_->model().comandaId());
    // This tap also makes the model read the lines again. Four pieces with three sent leave one,
    // as the label shows.
    apasa("produs-1");
    EXPECT_EQ(gaseste("bucatarie")->text(), "Trimite la bucătărie (1)");

    EXPECT_FALSE(gaseste<QWidget>("plata-optiuni")->isVisible());
    apasa("incaseaza");
    EXPECT_TRUE(gaseste<QWidget>("plata-optiuni")->isVisible());
    // The choices replace the cash button, so the two are not visible together.
    EXPECT_FALSE(gaseste("incaseaza")->isVisible());
    EXPECT_TRUE(gaseste("numerar")->isEnabled());
    captura("ecran-comanda-plata-1280x800", 1280, 800);
    captura("ecran-comanda-plata-1024x700", 1024, 700);
    apasa("renunta-plata");
    EXPECT_TRUE(gaseste("incaseaza")->isVisible());

    apasa("muta-masa");
    EXPECT_TRUE(gaseste<QWidget>("mutare-panou")->isVisible());
    EXPECT_FALSE(gaseste<QWidget>("actiuni-secundare")->isVisible());
    // Free tables other than this one: Masa 3 to Masa 8, Terasa 1 to 4, Bar 1 and 2.
    QList<QPushButton*> tinte = gaseste<QWidget>("mutare-lista")->findChildren<QPushButton*>();
    // Fourteen tables in all, less Masa 1, which is this one, and Masa 2, which has an order.
    ASSERT_EQ(tinte.size(), 12);
    EXPECT_EQ(tinte.front()->text(), "Masa 3");
    EXPECT_EQ(ecran_->findChild<QPushButton*>("muta-2"), nullptr);
    captura("ecran-comanda-mutare-1280x800", 1280, 800);
    captura("ecran-comanda-mutare-1024x700", 1024, 700);
    apasa("renunta-mutare");
    EXPECT_TRUE(gaseste<QWidget>("actiuni-secundare")->isVisible());

    apasa("muta-masa");
    gaseste("muta-9")->click();  // may lie below the list's visible part
    executor_.runAll();
    // The move is done and the screen asks to leave, which happens once.
    EXPECT_EQ(inapoi_, 1);
}

TEST_F(EcranComandaViewTest, NewerListsRebuildCategoriesProductsAndMoveTargets) {
    deschide();
    std::vector<RandCategorie> categorii = categoriiActive();
    // The new category and its product refer to each other by the id 99; the product shows only
    // under that category.
    categorii.push_back({99, "Desert nou", "#000000", 99, 1});
    std::vector<RandProdus> produse = produseActive();
    produse.push_back({999, 99, "Clătite", 1500, 11, 1, 1});
    std::vector<RandMasa> mese = citesteMese();
    std::int64_t ocupata = mese.at(2).id;
    // Changed in this copy alone. The database knows no such order, so the missing button below
    // proves that the view follows the list it is given.
    mese.at(2).comanda_deschisa_id = 1234;  // taken since the screen opened

    ecran_->setListe(mese, categorii, produse);
    gaseste("categorie-99")->click();  // may lie past the strip's visible part
    executor_.runAll();
    EXPECT_EQ(gaseste("produs-999")->accessibleName(), "Clătite");
    apasa("muta-masa");
    EXPECT_EQ(ecran_->findChild<QPushButton*>("muta-" + QString::number(ocupata)), nullptr);
    // The next table stays offered, so the panel was filled and lacks only the taken one.
    EXPECT_NE(ecran_->findChild<QPushButton*>("muta-" + QString::number(mese.at(3).id)), nullptr);
}

TEST_F(EcranComandaViewTest, BackCancelsAnEmptyOrder) {
    deschide();
    // Read before going back, because the query below needs the id after the order is finished.
    std::int64_t comanda = *ecran_->model().comandaId();
    apasa("inapoi");
    EXPECT_EQ(inapoi_, 1);
    EXPECT_EQ(
        bazaDeDate()
            .select("SELECT status FROM comenzi WHERE id = $1", nlohmann::json::array({comanda}))
            .at(0)
            .at("status"),
        "anulata");
}

// A receipt recorded on the order whose file is gone from the folder: instead of "Încasează" the
// screen asks whether the register printed it, and "Nu" writes it again and leaves.
TEST_F(EcranComandaViewTest, AReceiptGoneFromTheFolderIsAskedAbout) {
    const std::filesystem::path folder = host_.scratch("fiscal");
    scrieSetare(kFolderBonFiscal, folder.string());
    deschide();
    apasa("produs-1");
    const std::int64_t id = *ecran_->model().comandaId();
    // The order's own id is part of the file name.
    const std::string nume = "bon_1765742700123_" + std::to_string(id) + ".txt";
    // Records a card receipt without writing a file, which gives the order a receipt that its
    // folder lacks. The order stays open.
    bazaDeDate().execute("UPDATE comenzi SET mod_plata = 'card', bon_fiscal = $2 WHERE id = $1",
                         nlohmann::json::array({id, nume}));

    apasa("incaseaza");
    apasa("numerar");
    // Lets Qt apply the changed layout before visibility is checked.
    QApplication::processEvents();
    EXPECT_TRUE(gaseste<QWidget>("intrebare-bon")->isVisible());
    EXPECT_FALSE(gaseste("incaseaza")->isVisible());
    EXPECT_FALSE(gaseste<QWidget>("plata-optiuni")->isVisible());
    EXPECT_EQ(gaseste("bon-tiparit")->text(), "Da");
    captura("ecran-comanda-intrebare-bon-1280x800", 1280, 800);
    captura("ecran-comanda-intrebare-bon-1024x700", 1024, 700);

    apasa("bon-netiparit");
    EXPECT_EQ(inapoi_, 1);
    // The same file name is used again, so the receipt recorded on the order and the file in the
    // folder agree once more.
    EXPECT_TRUE(std::filesystem::exists(folder / nume));
}

// Which bill controls each phase enables, with a bill printing as a fact of its own, and what
// stands in place of "Încasează".
TEST_F(EcranComandaViewTest, EachPhaseEnablesItsControls) {
    using Faza = EcranComandaModel::Faza;
    scrieSetare(kFolderBonFiscal, host_.scratch("fiscal").string());
    // Where a case starts: a screen whose order has not arrived, a new screen whose order has
    // one piece not sent, or the case before (a payment that asks first waits for another
    // attempt to finish: once is enough).
    enum class De { Deschidere, UnProdus, CazulDinainte };
    struct Caz {
        const char* cum;
        De de;
        std::function<void()> ajunge;
        Faza faza;
        // I "Încasează", P Numerar and Card, T "Tipărește nota", M "Mută masa", S "Împarte
        // nota", B the kitchen button, R "Da" and "Nu", U "Mută produse", D a table of its
        // panel (which takes the chosen pieces).
        std::string activ;
        const char* inLocDeIncaseaza;
    };
    auto linie = [&] {
        return QString::number(citesteLinii(*ecran_->model().comandaId()).at(0).id);
    };
    const std::vector<Caz> cazuri{
        {"the order id not arrived", De::Deschidere, [] {}, Faza::Deschidere, "", "incaseaza"},
        {"the choices open", De::UnProdus, [&] { apasa("incaseaza"); }, Faza::Activ, "IPTMSBU",
         "plata-optiuni"},
        {"a bill printing", De::UnProdus,
         [&] {
             apasa("incaseaza");
             atinge("tipareste-nota");
         },
         Faza::Activ, "IPMSU", "plata-optiuni"},
        {"Numerar tapped", De::UnProdus,
         [&] {
             apasa("incaseaza");
             atinge("numerar");
         },
         Faza::Incasare, "T", "plata-optiuni"},
        {"the receipt gone", De::UnProdus,
         [&] {
             bonDisparut();
             apasa("incaseaza");
             apasa("numerar");
         },
         Faza::IntrebareBon, "TMBRU", "intrebare-bon"},
        {"Da tapped", De::CazulDinainte, [&] { atinge("bon-tiparit"); }, Faza::RaspunsBon, "T",
         "intrebare-bon"},
        {"a piece chosen to move", De::UnProdus,
         [&] {
             apasa("muta-produse");
             apasa("mutare-adauga-" + linie());
         },
         Faza::Activ, "IPTMSBUD", "incaseaza"},
        {"← Mese tapped over it", De::CazulDinainte, [&] { atinge("inapoi"); }, Faza::Iesire, "",
         "incaseaza"},
        {"← Mese tapped", De::UnProdus, [&] { atinge("inapoi"); }, Faza::Iesire, "", "incaseaza"},
        {"left", De::UnProdus, [&] { apasa("inapoi"); }, Faza::Plecat, "", "incaseaza"},
    };
    const std::vector<std::pair<char, QString>> butoane{
        {'I', "incaseaza"},
        {'P', "numerar"},
        {'P', "card"},
        {'T', "tipareste-nota"},
        {'M', "muta-masa"},
        {'S', "imparte-nota"},
        {'B', "bucatarie"},
        {'R', "bon-tiparit"},
        {'R', "bon-netiparit"},
        {'U', "muta-produse"},
        {'D', "mutare-bucati-" + QString::number(citesteMese().back().id)},
    };
    std::size_t masa = 0;
    for (const Caz& caz : cazuri) {
        SCOPED_TRACE(caz.cum);
        if (caz.de == De::Deschidere) {
            deschide(masa++, true);
        } else if (caz.de == De::UnProdus) {
            deschide(masa++);  // a table of its own, so no order carries over
            apasa("produs-1");
        }
        caz.ajunge();
        QApplication::processEvents();
        EXPECT_EQ(ecran_->model().faza(), caz.faza);
        for (const auto& [litera, nume] : butoane) {
            EXPECT_EQ(gaseste(nume)->isEnabled(), caz.activ.find(litera) != std::string::npos)
                << nume.toStdString();
        }
        EXPECT_TRUE(gaseste("renunta-plata")->isEnabled());
        for (const char* loc : {"incaseaza", "plata-optiuni", "intrebare-bon"}) {
            EXPECT_EQ(gaseste<QWidget>(loc)->isVisible(), std::string(loc) == caz.inLocDeIncaseaza)
                << loc;
        }
    }
}

// Numerar and Card are disabled from the first choice until its answer: a second tap runs
// nothing, and after a failed payment they offer the retry that cashes once.
TEST_F(EcranComandaViewTest, ASecondChoiceDuringAPaymentIsDisabledAndRunsNothing) {
    const std::filesystem::path folder = host_.scratch("fiscal") / "lipsa";
    scrieSetare(kFolderBonFiscal, folder.string());
    deschide();
    apasa("produs-1");
    apasa("incaseaza");
    const std::size_t inainte = executor_.pendingJobs();
    atinge("numerar");
    ASSERT_EQ(executor_.pendingJobs(), inainte + 1);
    EXPECT_FALSE(gaseste("numerar")->isEnabled());
    EXPECT_FALSE(gaseste("card")->isEnabled());
    atinge("numerar");
    atinge("card");
    ecran_->model().incaseaza(ModPlata::Card);
    EXPECT_EQ(executor_.pendingJobs(), inainte + 1);

    executor_.runAll();  // the folder is missing: nothing is cashed
    QApplication::processEvents();
    EXPECT_EQ(gaseste<QLabel>("eroare")->text().toStdString(),
              "Bon fiscal: Folderul nu există: " + folder.string());
    EXPECT_TRUE(gaseste("incaseaza")->isEnabled());

    std::filesystem::create_directory(folder);
    apasa("incaseaza");
    EXPECT_TRUE(gaseste("numerar")->isEnabled());
    atinge("numerar");
    atinge("numerar");
    atinge("card");
    executor_.runAll();
    EXPECT_EQ(inapoi_, 1);
    EXPECT_EQ(bonuriInFolder(folder), 1u);
    const nlohmann::json inchisa =
        bazaDeDate()
            .select("SELECT status, mod_plata FROM comenzi WHERE masa_id = $1",
                    nlohmann::json::array({citesteMese().at(0).id}))
            .at(0);
    EXPECT_EQ(inchisa["status"], "inchisa");
    EXPECT_EQ(inchisa["mod_plata"], "numerar");
}

}  // namespace
}  // namespace velmora::ui
