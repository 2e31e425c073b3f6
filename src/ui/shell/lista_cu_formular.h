#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "ui/shell/executor.h"
#include "ui/shell/formular_panou.h"

namespace velmora {

// How a write ended, as its completion sees it.
enum class Scriere {
    facuta,    // it went through (the read after it may still have failed: the message says so)
    refuzata,  // the write answered false: nothing written, nothing read again
    esuata,    // the host failed it: the message carries the host's text
};

// What every list-and-form panel of the back office keeps: its serial lane, the list as last read
// with its version, the one message line and the change callback. Its forms are FormularPanou
// members of the panel; a write runs on the lane and is followed by a fresh read of the list, and
// every completion changes the state on the GUI thread and tells the view.
template <typename Lista>
class ListaCuFormular {
  public:
    virtual ~ListaCuFormular() = default;
    ListaCuFormular(const ListaCuFormular&) = delete;
    ListaCuFormular& operator=(const ListaCuFormular&) = delete;

    // Called by the view on every change of state.
    void setLaSchimbare(std::function<void()> callback) { laSchimbare_ = std::move(callback); }

    // The panel was shown: read the list.
    virtual void incarca() { citesteLista(); }

    const Lista& lista() const { return lista_; }
    // Grows whenever the list is replaced, so the view redraws it only then.
    std::uint64_t versiuneLista() const { return versiuneLista_; }

    const std::optional<std::string>& mesaj() const { return mesaj_; }
    // The message is a host's failure text rather than one of the panel's own.
    bool mesajDeEroare() const { return mesajDeEroare_; }

  protected:
    // `citire` reads the list off the GUI thread and throws HostError; empty while there is
    // nothing to read.
    ListaCuFormular(Executor& executor, std::function<Lista()> citire)
        : lane_(executor.newLane()), citire_(std::move(citire)) {}

    // The list now reads something else (the item it belongs to, a filter, a page): it empties at
    // once and is read afresh when there is something to read. A read or a re-read asked for
    // before belongs to the old request and is no longer shown; its own read follows.
    void schimbaCitirea(std::function<Lista()> citire) {
        citire_ = std::move(citire);
        ++cerere_;
        inlocuiesteLista(Lista{});
        anunta();
        citesteLista();
    }

    // Reads something besides the list (a list of choices) on the lane; `aplica` takes it on the
    // GUI thread, a failure goes to the message line, and the view is told either way.
    template <typename T>
    void citeste(std::function<T()> citire, std::function<void(T)> aplica) {
        ruleazaCitirea(std::move(citire), std::move(aplica), std::nullopt);
    }

    // Runs a write on the lane and, when it went through, a fresh read of the list. On the GUI
    // thread `incheie` runs first with how the write ended; then the list read after it and any
    // failure are shown, and the view is told. A write returning bool may refuse (false).
    template <typename Scrie>
    void scrie(Scrie scriere, std::function<void(Scriere)> incheie = {}) {
        posteaza(std::move(scriere), citire_, std::move(incheie));
    }
    // The same without the read after it, for a write that does not change the list.
    template <typename Scrie>
    void scrieFaraRecitire(Scrie scriere, std::function<void(Scriere)> incheie = {}) {
        posteaza(std::move(scriere), nullptr, std::move(incheie));
    }

    // Writes an open form and reads the list again. Nothing happens while the form is closed or
    // this very form is being written. Once written, the form closes if it is still the one that
    // was written (not one opened or replaced meanwhile) and the message clears; a failed write
    // keeps the form as typed and shows the host's message. The view is told at once, so it can
    // show the form as being written.
    template <typename F, typename Scrie>
    void salveazaFormular(FormularPanou<F>& formular, Scrie scriere) {
        if (!formular.poateSalva()) {
            return;
        }
        const std::uint64_t versiune = formular.incepeSalvarea();
        scrie(std::move(scriere), [this, &formular, versiune](Scriere stare) {
            formular.incheieSalvarea(versiune);
            if (stare != Scriere::facuta) {
                return;
            }
            if (formular.versiune() == versiune) {
                formular.inchide();
            }
            seteazaMesaj(std::nullopt);
        });
        anunta();
    }

    void seteazaMesaj(std::optional<std::string> mesaj) {
        mesaj_ = std::move(mesaj);
        mesajDeEroare_ = false;
    }

    void anunta() {
        if (laSchimbare_) {
            laSchimbare_();
        }
    }

  private:
    void citesteLista() {
        if (citire_) {
            ruleazaCitirea<Lista>(
                citire_, [this](Lista lista) { inlocuiesteLista(std::move(lista)); }, cerere_);
        }
    }

    // A read asked for under `cerere` is dropped when the list has read something else since:
    // the read of the new request follows.
    template <typename T>
    void ruleazaCitirea(std::function<T()> citire, std::function<void(T)> aplica,
                        std::optional<std::uint64_t> cerere) {
        runOn<T>(*lane_, std::move(citire),
                 [this, aplica = std::move(aplica), cerere](Outcome<T> outcome) {
                     if (cerere && *cerere != cerere_) {
                         return;
                     }
                     if (outcome.ok()) {
                         aplica(std::move(*outcome.value));
                     } else {
                         aratEroarea(std::move(outcome.error));
                     }
                     anunta();
                 });
    }

    // The work copies what it needs: it may still run on a worker after the panel is gone.
    template <typename Scrie>
    void posteaza(Scrie scriere, std::function<Lista()> recitire,
                  std::function<void(Scriere)> incheie) {
        lane_->post([scriere = std::move(scriere), recitire = std::move(recitire),
                     incheie = std::move(incheie), cerere = cerere_, this]() mutable {
            Scriere stare = Scriere::esuata;
            std::optional<Lista> lista;
            std::optional<std::string> eroare;
            try {
                if constexpr (std::is_same_v<std::invoke_result_t<Scrie&>, bool>) {
                    stare = scriere() ? Scriere::facuta : Scriere::refuzata;
                } else {
                    scriere();
                    stare = Scriere::facuta;
                }
                if (stare == Scriere::facuta && recitire) {
                    lista = recitire();
                }
            } catch (const std::exception& failure) {
                // HostError carries the host's message; anything else (a row of an unexpected
                // shape) must still reach the message line rather than end the program.
                eroare = failure.what();
            }
            return std::function<void()>([this, incheie = std::move(incheie), cerere, stare,
                                          lista = std::move(lista),
                                          eroare = std::move(eroare)]() mutable {
                if (incheie) {
                    incheie(stare);
                }
                if (lista && cerere == cerere_) {
                    inlocuiesteLista(std::move(*lista));
                }
                if (eroare) {
                    aratEroarea(std::move(*eroare));
                }
                anunta();
            });
        });
    }

    void inlocuiesteLista(Lista lista) {
        lista_ = std::move(lista);
        ++versiuneLista_;
    }

    void aratEroarea(std::string eroare) {
        mesaj_ = std::move(eroare);
        mesajDeEroare_ = true;
    }

    std::unique_ptr<Lane> lane_;
    std::function<Lista()> citire_;
    std::uint64_t cerere_ = 0;  // grows with each change of what the list reads
    std::function<void()> laSchimbare_;
    Lista lista_{};
    std::uint64_t versiuneLista_ = 0;
    std::optional<std::string> mesaj_;
    bool mesajDeEroare_ = false;
};

// The row of a list with that id, or null.
template <typename Rand>
const Rand* randCuId(const std::vector<Rand>& randuri, std::int64_t id) {
    for (const Rand& rand : randuri) {
        if (rand.id == id) {
            return &rand;
        }
    }
    return nullptr;
}

}  // namespace velmora
