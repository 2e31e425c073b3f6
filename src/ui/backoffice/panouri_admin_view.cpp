/*
 * Fills the factory with one function per administration panel, each under a string key. No panel
 * is built here: a function makes a new one whenever it is called. Products, categories and tables
 * share one view class and differ by configuration, while the two kinds of reasons share another.
 */
#include "ui/backoffice/panouri_admin_view.h"

#include "domain/casa/motive_casa.h"
#include "ui/backoffice/panou_catalog_view.h"
#include "ui/backoffice/panou_copii_view.h"
#include "ui/backoffice/panou_jurnal_view.h"
#include "ui/backoffice/panou_motive_view.h"
#include "ui/backoffice/panou_note_view.h"
#include "ui/backoffice/panou_personal_view.h"
#include "ui/backoffice/panou_setari_view.h"
#include "ui/backoffice/panou_statii_view.h"
#include "ui/backoffice/panouri_catalog.h"

namespace velmora::ui {

namespace {

constexpr char kExplicatieMotiveCasa[] =
    "Motivele din care se alege când se pun bani în casă sau se scot din ea.";

}  // namespace

void inregistreazaPanouriAdmin(FabricaEcrane& fabrica, Executor& executor) {
    // The functions copy this pointer and outlive the call, so they rely on the executor itself
    // still being there when a panel is opened.
    Executor* e = &executor;
    // The panel comes back without a parent, so the caller has to take charge of it. The
    // configuration is made anew inside the function, one for each panel.
    fabrica.panouriAdmin["produse"] = [e] {
        return new PanouCatalogView(configuratieProduse(), *e);
    };
    fabrica.panouriAdmin["categorii"] = [e] {
        return new PanouCatalogView(configuratieCategorii(), *e);
    };
    fabrica.panouriAdmin["mese"] = [e] { return new PanouCatalogView(configuratieMese(), *e); };
    fabrica.panouriAdmin["setari"] = [e] { return new PanouSetariView(*e); };
    fabrica.panouriAdmin["statii"] = [e] { return new PanouStatiiView(*e); };
    fabrica.panouriAdmin["note"] = [e] { return new PanouNoteView(*e); };
    fabrica.panouriAdmin["personal"] = [e] { return new PanouPersonalView(*e); };
    fabrica.panouriAdmin["motive"] = [e] { return new PanouMotiveView(*e, kMotiveAnulare); };
    // Same view as "motive", with another set of reasons and an explanation of its own.
    fabrica.panouriAdmin["motive-casa"] = [e] {
        return new PanouMotiveView(*e, kMotiveCasa, kExplicatieMotiveCasa);
    };
    fabrica.panouriAdmin["jurnal"] = [e] { return new PanouJurnalView(*e); };
    fabrica.panouriAdmin["copii"] = [e] { return new PanouCopiiView(*e); };
}

}  // namespace velmora::ui
