#include "ui/backoffice/panouri_catalog.h"

#include <string>

#include "domain/catalog/operatii_catalog.h"
#include "text/formate.h"
#include "text/text_formular.h"

namespace velmora {

using nlohmann::json;

namespace {

std::string text(const json& rand, const char* cheie) {
    const json& valoare = rand.at(cheie);
    return valoare.is_string() ? valoare.get<std::string>() : std::string();
}

std::int64_t intreg(const json& rand, const char* cheie) {
    const json& valoare = rand.at(cheie);
    return valoare.is_number() ? valoare.get<std::int64_t>() : 0;
}

// The common end of each tab's reads: the tab's rows; the products tab adds every category.
DateCatalog doarRanduri(json randuri) {
    DateCatalog date;
    date.randuri = std::move(randuri);
    return date;
}

const char* const kAlege = "alege…";

// A product's name ends up as one field of a line in the fiscal receipt file, where "|" separates
// the fields; such a name is refused here rather than sent to the cash register mangled.
const char* const kMesajBaraInNume = "Denumirea nu poate conține caracterul „|”.";

}  // namespace

ConfiguratieCatalog configuratieProduse() {
    ConfiguratieCatalog c;
    c.textAdauga = "+ Adaugă produs";
    c.titluNou = "Produs nou";
    c.titluEditare = "Editează produs";
    c.campuri = {
        {"nume", "Denumire", TipCamp::Text, "", ""},
        {"categorie_id", "Categorie", TipCamp::Alegere, "", ""},
        {"pret", "Preț (lei, cu TVA)", TipCamp::Pret, "32,50", ""},
        {"cota_tva", "Cotă TVA", TipCamp::Alegere, "", "11"},
        {"pozitie", "Poziție", TipCamp::Pozitie, "", "0"},
    };
    c.citeste = [] {
        DateCatalog date;
        date.randuri = toateProdusele();
        date.categorii = toateCategoriile();
        return date;
    };
    c.verifica = [](const Formular& f) -> std::optional<std::string> {
        const std::string nume = stripAlb(f.at("nume"));
        if (nume.empty()) {
            return "Numele produsului e obligatoriu.";
        }
        if (nume.find('|') != std::string::npos) {
            return kMesajBaraInNume;
        }
        if (f.at("categorie_id").empty()) {
            return "Alege o categorie.";
        }
        const std::optional<std::int64_t> pret = parseazaPret(f.at("pret"));
        if (!pret || *pret <= 0) {
            return "Preț invalid. Exemplu: 32,50";
        }
        return std::nullopt;
    };
    c.salveaza = [](const Formular& f, std::optional<std::int64_t> id) {
        ValoriProdus v;
        v.categorie_id = citestePozitie(f.at("categorie_id"));
        v.nume = stripAlb(f.at("nume"));
        v.pret_bani = *parseazaPret(f.at("pret"));
        v.cota_tva = citestePozitie(f.at("cota_tva"));
        v.pozitie = citestePozitie(f.at("pozitie"));
        salveazaProdus(v, id);
    };
    c.seteazaActiv = [](std::int64_t id, bool activ) {
        seteazaProdusActiv(id, activ);
        return true;
    };
    c.formularDinRand = [](const json& r) {
        return Formular{
            {"nume", text(r, "nume")},
            {"categorie_id", std::to_string(intreg(r, "categorie_id"))},
            {"pret", formatSuma(intreg(r, "pret_bani"))},
            {"cota_tva", std::to_string(intreg(r, "cota_tva"))},
            {"pozitie", std::to_string(intreg(r, "pozitie"))},
        };
    };
    c.celule = [](const json& r, const DateCatalog& date) {
        std::string categorie = "?";
        for (const json& cat : date.categorii) {
            if (intreg(cat, "id") == intreg(r, "categorie_id")) {
                categorie = text(cat, "nume");
                break;
            }
        }
        return std::vector<Celula>{
            {text(r, "nume"), "rand-nume", ""},
            {categorie, "rand-detaliu", ""},
            {"TVA " + std::to_string(intreg(r, "cota_tva")) + "%", "rand-detaliu", ""},
            {formatLei(intreg(r, "pret_bani")), "rand-suma", ""},
        };
    };
    c.optiuni = [](const Camp& camp, const DateCatalog& date) {
        std::vector<Optiune> optiuni;
        if (camp.cheie == "cota_tva") {
            optiuni = {{"11", "11% — alimente", true}, {"21", "21% — băuturi", true}};
        } else if (camp.cheie == "categorie_id") {
            // An inactive category is not offered; a product filed under one keeps it unless
            // another is chosen, because the form holds the stored id until then.
            optiuni.push_back({"", kAlege, false});
            for (const json& cat : date.categorii) {
                if (intreg(cat, "activ") != 0) {
                    optiuni.push_back({std::to_string(intreg(cat, "id")), text(cat, "nume"), true});
                }
            }
        }
        return optiuni;
    };
    return c;
}

ConfiguratieCatalog configuratieCategorii() {
    ConfiguratieCatalog c;
    c.textAdauga = "+ Adaugă categorie";
    c.titluNou = "Categorie nouă";
    c.titluEditare = "Editează categorie";
    c.campuri = {
        {"nume", "Denumire", TipCamp::Text, "", ""},
        {"culoare", "Culoare", TipCamp::Culoare, "", "#2B6CB0"},
        {"pozitie", "Poziție", TipCamp::Pozitie, "", "0"},
    };
    c.citeste = [] { return doarRanduri(toateCategoriile()); };
    c.verifica = [](const Formular& f) -> std::optional<std::string> {
        if (stripAlb(f.at("nume")).empty()) {
            return "Numele categoriei e obligatoriu.";
        }
        return std::nullopt;
    };
    c.salveaza = [](const Formular& f, std::optional<std::int64_t> id) {
        salveazaCategorie(
            {stripAlb(f.at("nume")), f.at("culoare"), citestePozitie(f.at("pozitie"))}, id);
    };
    c.seteazaActiv = [](std::int64_t id, bool activ) {
        seteazaCategorieActiva(id, activ);
        return true;
    };
    c.formularDinRand = [](const json& r) {
        return Formular{
            {"nume", text(r, "nume")},
            {"culoare", text(r, "culoare")},
            {"pozitie", std::to_string(intreg(r, "pozitie"))},
        };
    };
    c.celule = [](const json& r, const DateCatalog&) {
        return std::vector<Celula>{
            {"", "pastila-culoare", text(r, "culoare")},
            {text(r, "nume"), "rand-nume", ""},
            {"poziția " + std::to_string(intreg(r, "pozitie")), "rand-detaliu", ""},
        };
    };
    return c;
}

ConfiguratieCatalog configuratieMese() {
    ConfiguratieCatalog c;
    c.textAdauga = "+ Adaugă masă";
    c.titluNou = "Masă nouă";
    c.titluEditare = "Editează masă";
    c.campuri = {
        {"nume", "Denumire", TipCamp::Text, "", ""},
        {"zona", "Zonă", TipCamp::Text, "Salon / Terasă / Bar", "Salon"},
        {"pozitie", "Poziție", TipCamp::Pozitie, "", "0"},
    };
    c.mesajulTabuluiMese = true;
    c.citeste = [] { return doarRanduri(toateMesele()); };
    c.verifica = [](const Formular& f) -> std::optional<std::string> {
        if (stripAlb(f.at("nume")).empty()) {
            return "Numele mesei e obligatoriu.";
        }
        if (stripAlb(f.at("zona")).empty()) {
            return "Zona e obligatorie (ex. Salon, Terasă).";
        }
        return std::nullopt;
    };
    c.salveaza = [](const Formular& f, std::optional<std::int64_t> id) {
        salveazaMasa(
            {stripAlb(f.at("nume")), stripAlb(f.at("zona")), citestePozitie(f.at("pozitie"))}, id);
    };
    c.seteazaActiv = [](std::int64_t id, bool activ) { return seteazaMasaActiva(id, activ); };
    c.mesajRefuz = [](const json& r) {
        return "„" + text(r, "nume") +
               "\" are o comandă deschisă — încaseaz-o înainte s-o dezactivezi.";
    };
    c.formularDinRand = [](const json& r) {
        return Formular{
            {"nume", text(r, "nume")},
            {"zona", text(r, "zona")},
            {"pozitie", std::to_string(intreg(r, "pozitie"))},
        };
    };
    c.celule = [](const json& r, const DateCatalog&) {
        std::vector<Celula> celule{
            {text(r, "nume"), "rand-nume", ""},
            {text(r, "zona"), "rand-detaliu", ""},
        };
        if (!r.at("comanda_deschisa_id").is_null()) {
            celule.push_back({"comandă deschisă", "rand-detaliu", ""});
        }
        return celule;
    };
    return c;
}

}  // namespace velmora
