#pragma once

#include <QWidget>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "ui/service/ecran_comanda_model.h"
#include "ui/shell/fabrica_ecrane_view.h"

class QFrame;
class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace velmora::ui {

class ImpartireNotaView;
class PanouAnulareView;
class PanouMutareBucatiView;
class PanouNotaView;

class GrilaAutoLayout;

// The order screen of one table (style "pos-ecran"): categories and products on the left, the
// bill with its actions on the right. It draws EcranComandaModel and forwards every tap to it.
class EcranComandaView : public QWidget, public PrimesteListe {
    Q_OBJECT

  public:
    EcranComandaView(Executor& executor, const DateEcranComanda& date, QWidget* parent = nullptr);
    ~EcranComandaView() override;

    EcranComandaModel& model() { return *model_; }

    void setListe(const std::vector<RandMasa>& mese, const std::vector<RandCategorie>& categorii,
                  const std::vector<RandProdus>& produse) override;

  private:
    QWidget* panouProduse();
    QWidget* panouNota();
    void construiesteCategorii();
    void construiesteMutare();
    void actualizeaza();
    void actualizeazaCategorii();
    void actualizeazaProduse();
    void actualizeazaLinii();
    // A row's tap acts on its line as the model holds it then, with its latest counts.
    void peLinie(std::int64_t id, void (EcranComandaModel::*fapta)(const LinieComanda&));

    std::unique_ptr<EcranComandaModel> model_;
    std::optional<std::int64_t> categorieAfisata_;
    bool produseConstruite_ = false;
    // The lines the note shows: it is drawn again only when they change, not on every busy flag
    // or message (long orders and long names make a redraw cost more than a frame).
    using RandAfisat =
        std::tuple<std::int64_t, std::int64_t, std::string, std::int64_t, std::string>;
    std::optional<std::vector<RandAfisat>> liniiAfisate_;
    // The free tables "Mută masa" was built with: a move of pieces fills one.
    std::vector<RandMasa> libereAfisate_;

    QWidget* bandaCategorii_ = nullptr;
    QScrollArea* derulareCategorii_ = nullptr;
    std::map<std::int64_t, QPushButton*> categorii_;
    QWidget* listaMutare_ = nullptr;
    GrilaAutoLayout* grilaProduse_ = nullptr;
    QWidget* linii_ = nullptr;
    QVBoxLayout* randuriLinii_ = nullptr;
    QLabel* total_ = nullptr;
    QLabel* eroare_ = nullptr;
    QFrame* mutare_ = nullptr;
    PanouAnulareView* anulare_ = nullptr;
    PanouNotaView* notaLinie_ = nullptr;
    PanouMutareBucatiView* mutareBucati_ = nullptr;
    ImpartireNotaView* impartire_ = nullptr;
    QWidget* panouNota_ = nullptr;
    QLabel* bonuri_ = nullptr;
    QWidget* produse_ = nullptr;
    QWidget* actiuniSecundare_ = nullptr;
    QPushButton* tiparesteNota_ = nullptr;
    QPushButton* mutaMasa_ = nullptr;
    QPushButton* imparteNota_ = nullptr;
    QPushButton* mutaProduse_ = nullptr;
    QPushButton* bucatarie_ = nullptr;
    QWidget* optiuniPlata_ = nullptr;
    QPushButton* numerar_ = nullptr;
    QPushButton* card_ = nullptr;
    QWidget* intrebareBon_ = nullptr;
    QPushButton* bonTiparit_ = nullptr;
    QPushButton* bonNetiparit_ = nullptr;
    QPushButton* incaseaza_ = nullptr;
};

}  // namespace velmora::ui
