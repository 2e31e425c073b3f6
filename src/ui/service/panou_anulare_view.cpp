#include "ui/service/panou_anulare_view.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/shell/stil_view.h"
#include "ui/shell/tastatura_pin_view.h"

namespace velmora::ui {

namespace {

void goleste(QVBoxLayout* coloana, std::vector<QPushButton*>& butoane) {
    for (QPushButton* vechi : butoane) {
        coloana->removeWidget(vechi);
        vechi->deleteLater();
    }
    butoane.clear();
}

}  // namespace

PanouAnulareView::PanouAnulareView(EcranComandaModel& model, QWidget* parent)
    : QFrame(parent), model_(model) {
    setObjectName("anulare-panou");
    setStil(this, "mutare-panou");
    auto* coloana = new QVBoxLayout(this);
    coloana->setContentsMargins(10, 10, 10, 10);
    coloana->setSpacing(8);
    titlu_ = eticheta({}, "rand-nume");
    titlu_->setObjectName("anulare-titlu");
    titlu_->setWordWrap(true);
    coloana->addWidget(titlu_);
    QLabel* explicatie = eticheta("Bucătăria l-a primit deja. Alege motivul:", "setari-explicatie");
    explicatie->setWordWrap(true);
    coloana->addWidget(explicatie);
    motive_ = new QVBoxLayout;
    motive_->setSpacing(6);
    coloana->addLayout(motive_);

    aprobare_ = new QWidget(this);
    auto* aprobare = new QVBoxLayout(aprobare_);
    aprobare->setContentsMargins(0, 6, 0, 0);
    aprobare->setSpacing(6);
    QLabel* cine = eticheta("Aprobă, cu PIN-ul său:", "setari-explicatie");
    cine->setWordWrap(true);
    aprobare->addWidget(cine);
    aprobatori_ = new QVBoxLayout;
    aprobatori_->setSpacing(6);
    aprobare->addLayout(aprobatori_);
    puncte_ = eticheta({}, "pin-puncte");
    puncte_->setObjectName("anulare-pin");
    puncte_->setAlignment(Qt::AlignCenter);
    aprobare->addWidget(puncte_);
    tastatura_ = new TastaturaPin("Scoate", "scoate-aprobat", aprobare_);
    connect(tastatura_, &TastaturaPin::cifra, this,
            [this](char c) { model_.apasaCifraAprobare(c); });
    connect(tastatura_, &TastaturaPin::sterge, this, [this] { model_.stergeCifraAprobare(); });
    connect(tastatura_, &TastaturaPin::confirma, this, [this] { model_.confirmaAnularea(); });
    aprobare->addWidget(tastatura_);
    coloana->addWidget(aprobare_);

    mesaj_ = eticheta({}, "form-eroare");
    mesaj_->setObjectName("anulare-mesaj");
    mesaj_->setWordWrap(true);
    coloana->addWidget(mesaj_);
    auto* butoane = new QHBoxLayout;
    scoate_ = buton("Scoate", "btn-salveaza", "scoate-anulare", this);
    connect(scoate_, &QPushButton::clicked, this, [this] { model_.confirmaAnularea(); });
    QPushButton* renunta = buton("Renunță", "btn-renunta", "renunta-anulare", this);
    connect(renunta, &QPushButton::clicked, this, [this] { model_.renuntaAnulare(); });
    butoane->addWidget(scoate_, 1);
    butoane->addWidget(renunta, 1);
    coloana->addLayout(butoane);
    actualizeaza();
}

void PanouAnulareView::refaListele(const PanouAnulare& panou) {
    goleste(motive_, butoaneMotive_);
    for (const RandMotiv& motiv : panou.motive()) {
        QPushButton* alege =
            buton({}, "btn-mic-secundar", "motiv" + QString::number(motiv.id), this);
        setNume(alege, qs(motiv.text));
        connect(alege, &QPushButton::clicked, this,
                [this, text = motiv.text] { model_.alegeMotiv(text); });
        motive_->addWidget(alege);
        butoaneMotive_.push_back(alege);
    }
    goleste(aprobatori_, butoaneAprobatori_);
    for (const Aprobator& aprobator : panou.aprobatori()) {
        QPushButton* alege =
            buton({}, "btn-mic-secundar", "aprobator" + QString::number(aprobator.id), this);
        setNume(alege, qs(aprobator.nume));
        connect(alege, &QPushButton::clicked, this,
                [this, id = aprobator.id] { model_.alegeAprobator(id); });
        aprobatori_->addWidget(alege);
        butoaneAprobatori_.push_back(alege);
    }
    afisat_ = &panou;
    motiveAfisate_ = panou.motive().size();
    aprobatoriAfisati_ = panou.aprobatori().size();
}

void PanouAnulareView::actualizeaza() {
    const PanouAnulare* panou = model_.panouAnulare();
    setVisible(panou != nullptr);
    if (panou == nullptr) {
        afisat_ = nullptr;
        return;
    }
    if (afisat_ != panou || motiveAfisate_ != panou->motive().size() ||
        aprobatoriAfisati_ != panou->aprobatori().size()) {
        refaListele(*panou);
    }
    titlu_->setText(qs(panou->titlu()));
    for (std::size_t i = 0; i < butoaneMotive_.size(); ++i) {
        comutaStil(butoaneMotive_[i], "categorie-activa",
                   panou->motive()[i].text == panou->motiv());
    }
    for (std::size_t i = 0; i < butoaneAprobatori_.size(); ++i) {
        comutaStil(butoaneAprobatori_[i], "categorie-activa",
                   panou->aprobator() == panou->aprobatori()[i].id);
    }
    aprobare_->setVisible(panou->cereAprobare());
    scoate_->setVisible(!panou->cereAprobare());
    scoate_->setEnabled(panou->poateScoate());
    const bool tasteaza = panou->aprobator().has_value() && !panou->inLucru();
    tastatura_->seteaza(tasteaza && panou->cifre() < PanouAnulare::kCifreMaxime,
                        tasteaza && panou->cifre() > 0, panou->poateScoate());
    puncte_->setText(QString("●").repeated(static_cast<int>(panou->cifre())));
    puncte_->setAccessibleName(QString("PIN: %1 cifre").arg(panou->cifre()));
    mesaj_->setText(qs(panou->mesaj()));
    mesaj_->setVisible(!panou->mesaj().empty());
}

}  // namespace velmora::ui
