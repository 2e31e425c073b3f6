#include "domain/comenzi/scriere_intrerupta.h"

namespace velmora {

ScriereIntrerupta::ScriereIntrerupta(Fapta fapta, Confirmare confirmare)
    : HostError(mesaj(fapta, confirmare)), fapta_(fapta), confirmare_(confirmare) {}

std::string ScriereIntrerupta::mesaj(Fapta fapta, Confirmare confirmare) {
    const std::string facuta = fapta == Fapta::Adaugare ? "adăugată" : "scoasă";
    switch (confirmare) {
        case Confirmare::Scrisa:
            return "Legătura cu baza de date s-a întrerupt, dar bucata a fost " + facuta + ".";
        case Confirmare::Nescrisa:
            return "Legătura cu baza de date s-a întrerupt: bucata nu a fost " + facuta + ".";
        case Confirmare::Necunoscuta:
            break;
    }
    // Tapping again must not add or take off a second piece blindly: the next tap on the order
    // asks the database first and changes nothing.
    return "Legătura cu baza de date s-a întrerupt și nu se știe încă dacă bucata a fost " +
           facuta + ". Următoarea atingere pe această comandă doar verifică, fără să o schimbe.";
}

}  // namespace velmora
