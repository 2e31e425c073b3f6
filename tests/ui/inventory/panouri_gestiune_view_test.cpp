/*
 * Drives the four inventory panels as real Qt widgets inside their tab frame, with mouse clicks
 * and key presses. SetUp stores a small stock with a receipt, a sale and an adjustment, then
 * builds the frame from the registered panel factories. The tests move with tab, apasa and keys,
 * let pas settle the queued work, and find widgets by object name in the current panel. They check
 * texts, styles, focus and stored values, and that each panel fits the width available.
 */
#include "ui/inventory/panouri_gestiune_view.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "domain/comenzi/plata.h"
#include "domain/inventar/ingrediente.h"
#include "domain/inventar/inventar_fixture.h"
#include "domain/inventar/nir.h"
#include "domain/inventar/retete.h"
#include "support/manual_executor.h"
#include "ui/shell/cadru_taburi_view.h"
#include "ui/shell/stil_view.h"
#include "ui/shell/tema_view.h"

namespace velmora::ui {
namespace {

// The inventory frame with its four panels, themed, on a small kitchen's stock.
class PanouriGestiuneViewTest : public ::testing::Test, protected testing::InventarFixture {
  protected:
    void SetUp() override {
        // The theme is set on the application before the frame exists, so sizes and styles are the
        // themed ones from the first layout.
        aplicaTema(*qApp);
        // The stocks the tests expect come from these steps. Flour: 12.5 + 10 received - 0.5 sold
        // = 22. Mozzarella: 0 + 2 received - 0.25 sold - 2.5 adjusted = -0.75. The receipt writes
        // movements 1 and 2, the sale 3 and 4, and the adjustment 5.
        faina_ = ingredient("Făină", "kg", 12.5);
        mozzarella_ = ingredient("Mozzarella", "kg", 0);
        ingredient("Ouă", "buc", 30);
        ingredient("Lapte", "l", 4);
        smantana_ = ingredient("Smântână", "l", 1);
        seteazaIngredientActiv(smantana_, false);
        seteazaLinieReteta(1, faina_, 0.25);
        seteazaLinieReteta(1, mozzarella_, 0.125);
        salveazaNir("1234", "Moara Veche", {{faina_, 10, 240}, {mozzarella_, 2, 3200}});
        // Two pizzas sold: 0.5 kg of flour and 0.25 kg of mozzarella.
        const std::int64_t comanda =
            bazaDeDate().execute("INSERT INTO comenzi (masa_id) VALUES (1)").lastInsertId;
        bazaDeDate().execute(
            "INSERT INTO comenzi_linii (comanda_id, produs_id, nume_produs, pret_unitar_bani, "
            "cota_tva, cantitate) VALUES ($1, 1, 'Pizza Margherita', 3200, 11, 2)",
            nlohmann::json::array({comanda}));
        // Closing the order is what takes the recipe's quantities out of stock; the rows inserted
        // above only prepare it.
        inchideComanda(comanda, "numerar");
        ajusteazaStoc(mozzarella_, -2.5, kReferintaAjustare);

        FabricaEcrane fabrica;
        inregistreazaPanouriGestiune(fabrica, executor_);
        std::vector<TabCadru> taburi;
        for (const auto& [id, eticheta] : kTaburi) {
            taburi.push_back({id, eticheta, fabrica.panouriGestiune.at(id)});
        }
        cadru_ = std::make_unique<CadruTaburi>("Gestiune", taburi);
        cadru_->resize(1280, 800);
        cadru_->show();
        // The focus checks need an active window, which the platform may not grant by itself in a
        // test run.
        QApplication::setActiveWindow(cadru_.get());
        pas();
    }
    void TearDown() override {
        // The frame goes before the executor and the database, which its panels use. The style
        // sheet is reset because qApp outlives the test.
        cadru_.reset();
        qApp->setStyleSheet({});
    }

    void pas() {
        executor_.runAll();
        // processEvents does not carry out deleteLater outside a running event loop, so deferred
        // deletions are sent explicitly. Otherwise findChild could still return a widget that has
        // already been replaced.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    // Searches the current panel only, since names such as mesaj and camp-cantitate are used on
    // more than one tab. A missing widget fails the test but still returns null, so a check that
    // expects absence calls findChild itself.
    template <typename T = QWidget>
    T* widget(const QString& nume) {
        T* gasit = cadru_->panouCurent()->findChild<T*>(nume);
        EXPECT_NE(gasit, nullptr) << nume.toStdString();
        return gasit;
    }
    void apasa(const QString& nume) {
        QTest::mouseClick(widget<QPushButton>(nume), Qt::LeftButton);
        pas();
    }
    void tab(const QString& id) {
        cadru_->alegeTab(id);
        pas();
    }
    // Saves the frame as a PNG into VELMORA_CAPTURI, when that folder is given.
    void captura(const QString& nume) {
        const QByteArray folder = qgetenv("VELMORA_CAPTURI");
        if (folder.isEmpty()) {
            return;
        }
        QCoreApplication::processEvents();
        QDir().mkpath(QString::fromLocal8Bit(folder));
        const QString cale = QString("%1/gestiune-%2-%3x%4.png")
                                 .arg(QString::fromLocal8Bit(folder), nume)
                                 .arg(cadru_->width())
                                 .arg(cadru_->height());
        EXPECT_TRUE(cadru_->grab().save(cale)) << cale.toStdString();
    }
    void incape(const QString& ce) {
        QWidget* viewport = cadru_->continut()->viewport();
        // The panel's smallest width must not exceed the viewport's, or its contents would need
        // sideways scrolling or be cut off.
        EXPECT_LE(cadru_->panouCurent()->minimumSizeHint().width(), viewport->width())
            << ce.toStdString() << " at " << cadru_->width();
    }

    inline static const std::vector<std::pair<QString, QString>> kTaburi = {
        {"stoc", "Stoc"}, {"retete", "Rețete"}, {"nir", "NIR"}, {"miscari", "Mișcări"}};
    testing::ManualExecutor executor_;
    std::unique_ptr<CadruTaburi> cadru_;
    std::int64_t faina_ = 0;
    std::int64_t mozzarella_ = 0;
    std::int64_t smantana_ = 0;
};

TEST_F(PanouriGestiuneViewTest, StockRowsFormsAndKeys) {
    const QString mozzarella = QString::number(mozzarella_);
    QLabel* negativ = widget<QLabel>("stoc-" + mozzarella);
    EXPECT_EQ(negativ->text(), "-0.750 kg");
    EXPECT_TRUE(areStil(negativ, "stoc-negativ"));
    EXPECT_EQ(negativ->accessibleName(), "Stoc Mozzarella");
    EXPECT_EQ(widget<QLabel>("stoc-" + QString::number(faina_))->text(), "22.000 kg");
    EXPECT_FALSE(areStil(widget<QLabel>("stoc-" + QString::number(faina_)), "stoc-negativ"));
    const QString smantana = QString::number(smantana_);
    EXPECT_TRUE(areStil(widget("rand-" + smantana), "rand-inactiv"));
    EXPECT_EQ(widget<QPushButton>("comuta-" + smantana)->text(), "Activează");
    EXPECT_EQ(widget<QPushButton>("comuta-" + mozzarella)->text(), "Dezactivează");

    apasa("editeaza-" + QString::number(faina_));
    apasa("ajusteaza-" + mozzarella);
    ASSERT_NE(widget("formular-ingredient"), nullptr);
    ASSERT_NE(widget("formular-ajustare"), nullptr);
    QLineEdit* cantitate = widget<QLineEdit>("camp-cantitate");
    // The adjustment form was opened last, so its field has the focus.
    EXPECT_TRUE(cantitate->hasFocus());
    EXPECT_TRUE(cantitate->inputMethodHints() & Qt::ImhFormattedNumbersOnly);
    EXPECT_EQ(cantitate->accessibleName(), "Cantitate (kg)");
    incape("stoc");
    captura("stoc-formulare");

    QTest::keyClicks(cantitate, "+1,25");
    QTest::keyClick(cantitate, Qt::Key_Return);  // Enter presses "Aplică"
    pas();
    // -0.75 + 1.25 = 0.5, so the negative style must go as well.
    EXPECT_DOUBLE_EQ(stoc(mozzarella_), 0.5);
    EXPECT_EQ(cadru_->panouCurent()->findChild<QWidget*>("formular-ajustare"), nullptr);
    EXPECT_NE(cadru_->panouCurent()->findChild<QWidget*>("formular-ingredient"), nullptr);
    EXPECT_FALSE(areStil(widget<QLabel>("stoc-" + mozzarella), "stoc-negativ"));

    QLineEdit* nume = widget<QLineEdit>("camp-nume");
    // The typed space replaces the selected name, leaving a blank one for the rule to refuse.
    nume->selectAll();
    QTest::keyClicks(nume, " ");
    QTest::keyClick(nume, Qt::Key_Enter);  // Enter presses "Salvează": the rule shows
    pas();
    EXPECT_EQ(widget<QLabel>("mesaj")->text(), "Numele ingredientului e obligatoriu.");
    EXPECT_TRUE(widget<QLabel>("mesaj")->isVisible());
}

TEST_F(PanouriGestiuneViewTest, RecipeListAndAddRow) {
    tab("retete");
    QComboBox* produs = widget<QComboBox>("camp-produs");
    EXPECT_EQ(produs->itemText(0), "alege…");
    EXPECT_FALSE(widget("lista")->isVisible());
    const int pizza = produs->findText("Pizza Margherita");
    // Index 0 is the prompt and -1 means not found, so a real product must be above 0.
    ASSERT_GT(pizza, 0);
    produs->setCurrentIndex(pizza);
    // setCurrentIndex does not emit activated, which Qt keeps for the user's own choice, so the
    // test emits it to make the panel react.
    emit produs->activated(pizza);
    pas();
    EXPECT_TRUE(widget("lista")->isVisible());
    EXPECT_EQ(widget<QLabel>("cantitate-" + QString::number(faina_))->text(), "0.25 kg / buc");
    QLineEdit* cantitate = widget<QLineEdit>("camp-cantitate");
    EXPECT_EQ(cantitate->placeholderText(), "0,250");
    EXPECT_TRUE(cantitate->inputMethodHints() & Qt::ImhFormattedNumbersOnly);
    QTest::keyClicks(cantitate, "0");
    QTest::keyClick(cantitate, Qt::Key_Return);  // no ingredient chosen: nothing happens
    pas();
    EXPECT_FALSE(widget<QLabel>("mesaj")->isVisible());
    incape("retete");
    captura("retete");

    apasa("scoate-" + QString::number(faina_));
    apasa("scoate-" + QString::number(mozzarella_));
    // Both lines from SetUp are gone, so the empty-recipe text must show.
    EXPECT_EQ(widget<QLabel>("reteta-goala")->text(), "Produsul nu are încă rețetă.");
}

TEST_F(PanouriGestiuneViewTest, ReceiptRowsGrowAndScroll) {
    tab("nir");
    // Seven added to the row the form opens with make eight, numbered 0 to 7.
    for (int i = 0; i < 7; ++i) {
        apasa("btn-rand-nou");
    }
    EXPECT_TRUE(widget<QComboBox>("ingredient-7")->hasFocus());
    EXPECT_EQ(widget<QComboBox>("ingredient-7")->count(), 5);  // "alege…" and four active
    EXPECT_TRUE(widget<QLineEdit>("pret-7")->inputMethodHints() & Qt::ImhFormattedNumbersOnly);
    pas();  // the content region learns the panel's new height
    EXPECT_GT(cadru_->continut()->verticalScrollBar()->maximum(), 0);
    incape("nir");
    captura("nir");

    QLineEdit* numar = widget<QLineEdit>("camp-numar");
    // The number alone is filled in, so Enter reaches the next rule, the supplier's.
    QTest::keyClicks(numar, "55");
    QTest::keyClick(numar, Qt::Key_Return);
    pas();
    EXPECT_EQ(widget<QLabel>("mesaj")->text(), "Furnizorul e obligatoriu.");
}

TEST_F(PanouriGestiuneViewTest, MovementsNewestFirstWithSigns) {
    tab("miscari");
    // Named by movement id: 5 is the adjustment, the last stock change in SetUp.
    QLabel* ajustare = widget<QLabel>("cantitate-5");
    EXPECT_EQ(ajustare->text(), "-2.500 kg");
    EXPECT_TRUE(areStil(ajustare, "stoc-negativ"));
    EXPECT_EQ(ajustare->accessibleName(), "Cantitate");
    EXPECT_EQ(widget<QLabel>("cantitate-1")->text(), "+10.000 kg");
    EXPECT_FALSE(areStil(widget<QLabel>("cantitate-1"), "stoc-negativ"));
    EXPECT_EQ(widget<QLabel>("cantitate-3")->text(), "-0.500 kg");
    EXPECT_TRUE(areStil(widget<QLabel>("cantitate-3"), "stoc-negativ"));
    incape("miscari");
    captura("miscari");
}

TEST_F(PanouriGestiuneViewTest, EveryTabFitsTheSmallestWindow) {
    // Smaller than SetUp's 1280 x 800. Both stock forms are opened, a recipe is shown and a
    // receipt row is added, so the panels are measured with content in them and not bare.
    cadru_->resize(1024, 700);
    pas();
    apasa("btn-adauga");
    apasa("ajusteaza-" + QString::number(faina_));
    incape("stoc");
    captura("stoc-formulare");
    tab("retete");
    QComboBox* produs = widget<QComboBox>("camp-produs");
    produs->setCurrentIndex(produs->findText("Pizza Margherita"));
    emit produs->activated(produs->currentIndex());
    pas();
    incape("retete");
    captura("retete");
    tab("nir");
    apasa("btn-rand-nou");
    incape("nir");
    captura("nir");
    tab("miscari");
    incape("miscari");
    captura("miscari");
}

}  // namespace
}  // namespace velmora::ui
