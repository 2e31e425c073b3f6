#pragma once

#include <QFrame>
#include <QPointer>
#include <cstdint>
#include <map>
#include <memory>

#include "ui/backoffice/panou_catalog.h"

class QComboBox;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace velmora::ui {

// A catalogue tab's panel (style "admin-tab"): the add button, the message line, the form box
// while a form is open, and the list. Built from a PanouCatalog whose configuration says which
// of the three tabs it is. Interactive widgets are named: "btn-adauga", "camp-<column>",
// "btn-salveaza", "btn-renunta", "rand-<id>", "editeaza-<id>", "comuta-<id>", "mesaj-lista",
// "mesaj-formular".
class PanouCatalogView : public QFrame {
    Q_OBJECT

  public:
    PanouCatalogView(ConfiguratieCatalog configuratie, Executor& executor,
                     QWidget* parent = nullptr);
    ~PanouCatalogView() override;

    PanouCatalog& model() { return *model_; }

  private:
    void actualizeaza();
    void construiesteFormular();
    void construiesteLista();
    QWidget* construiesteCamp(const Camp& camp, QWidget* parinte);
    void umpleOptiuni(QComboBox* lista, const Camp& camp);
    void arataCampurile();
    void alegeCuloare(QPushButton* buton);

    std::unique_ptr<PanouCatalog> model_;
    QVBoxLayout* coloana_;
    QLabel* mesajLista_;
    QPointer<QFrame> formular_;
    QLabel* mesajFormular_ = nullptr;
    std::map<std::string, QComboBox*> listeAlegere_;
    // Each field of the open form with its label, for the fields shown only with a choice.
    std::map<std::string, QWidget*> blocuriCamp_;
    QFrame* lista_;
    QVBoxLayout* randuri_;
    std::uint64_t versiuneLista_ = ~std::uint64_t{0};
    std::uint64_t versiuneFormular_ = 0;
};

}  // namespace velmora::ui
