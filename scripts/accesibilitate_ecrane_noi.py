#!/usr/bin/env python3
"""Walks velmora's split bill, move panel and drawer screens over the accessibility bus, pressing
buttons found by accessible name through the Action interface, and prints at each screen the
accessible tree as a screen reader gets it: role, name, description and states of every showing
object. Controls a user can act on that reach the bus without a name are marked "!! FĂRĂ NUME".

Beyond the names it checks that what a client does over the bus reaches the program: a mode tab
or part box toggled through its action changes the screen, a count written through the
EditableText interface changes the total.

Exit status: 0 when the whole path was walked with nothing to report, 1 when it was walked and a
problem was found, 2 when the program went away, 3 when a control was not found in time. Run by scripts/accesibilitate_ecrane_noi.sh.
"""

import argparse
import difflib
import subprocess
import sys
import time
import warnings

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

APP = "Velmora"
warnings.filterwarnings("ignore", category=DeprecationWarning)

INTERACTIVE = {
    Atspi.Role.PUSH_BUTTON, Atspi.Role.TOGGLE_BUTTON, Atspi.Role.CHECK_BOX,
    Atspi.Role.RADIO_BUTTON, Atspi.Role.TEXT, Atspi.Role.ENTRY, Atspi.Role.PASSWORD_TEXT,
    Atspi.Role.SPIN_BUTTON, Atspi.Role.COMBO_BOX, Atspi.Role.LIST_ITEM, Atspi.Role.TABLE_CELL,
    Atspi.Role.MENU_ITEM, Atspi.Role.PAGE_TAB, Atspi.Role.SLIDER, Atspi.Role.LIST,
    Atspi.Role.TREE_ITEM,
}
STARI = {
    Atspi.StateType.FOCUSABLE: "focusable", Atspi.StateType.FOCUSED: "focused",
    Atspi.StateType.SENSITIVE: "sensitive", Atspi.StateType.CHECKED: "checked",
    Atspi.StateType.SELECTED: "selected", Atspi.StateType.EDITABLE: "editable",
    Atspi.StateType.CHECKABLE: "checkable", Atspi.StateType.SELECTABLE: "selectable",
    Atspi.StateType.IS_DEFAULT: "default", Atspi.StateType.PRESSED: "pressed",
    Atspi.StateType.READ_ONLY: "read-only", Atspi.StateType.INVALID_ENTRY: "invalid",
    Atspi.StateType.REQUIRED: "required",
}


def pompa(secunde):
    sfarsit = time.monotonic() + secunde
    context = GLib.MainContext.default()
    while time.monotonic() < sfarsit:
        while context.pending():
            context.iteration(False)
        time.sleep(0.005)


def aplicatia():
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        try:
            if app is not None and app.get_name() == APP:
                return app
        except GLib.Error:
            pass
    return None


def showing(obiect):
    return obiect.get_state_set().contains(Atspi.StateType.SHOWING)


def text_of(obiect):
    try:
        t = obiect.get_text_iface()
        if t is not None:
            return t.get_text(0, t.get_character_count())
    except GLib.Error:
        pass
    return None


class Raport:
    def __init__(self):
        self.fara_nume = []

    def arbore(self, titlu, max_copii=80):
        """Prints the showing part of the tree as the client's cache holds it, then reads it again
        past the cache and prints what differs (a bridge that fails to tell the client about a
        change leaves a screen reader with the old screen)."""
        print(f"\n===== {titlu} =====")
        linii = []
        self._nod(aplicatia(), 0, linii, max_copii, titlu)
        for linie in linii:
            print(linie)
        app = aplicatia()
        app.clear_cache()
        proaspete = []
        self._nod(app, 0, proaspete, max_copii, None)
        if proaspete != linii:
            print(f"!! ARBORELE DIN CACHE DIFERĂ DE CEL CITIT DIN NOU ({titlu}):")
            for d in difflib.unified_diff(linii, proaspete, "cache", "din nou", lineterm="", n=1):
                print("   " + d)
        sys.stdout.flush()
        return proaspete

    def _nod(self, obiect, adancime, linii, max_copii, titlu):
        try:
            if adancime > 0 and not showing(obiect):
                return
            rol = obiect.get_role()
            nume = obiect.get_name() or ""
            descriere = obiect.get_description() or ""
            stari = obiect.get_state_set()
            s = ",".join(v for k, v in STARI.items() if stari.contains(k))
            extra = ""
            if rol in (Atspi.Role.TEXT, Atspi.Role.ENTRY, Atspi.Role.PASSWORD_TEXT,
                       Atspi.Role.LABEL):
                t = text_of(obiect)
                if t is not None and (t != nume or descriere):
                    extra = f" text={t!r}"
            try:
                act = obiect.get_action_iface()
                if act is not None and act.get_n_actions() > 0:
                    extra += " actions=" + "/".join(
                        act.get_action_name(i) for i in range(act.get_n_actions()))
            except GLib.Error:
                pass
            semn = ""
            if rol in INTERACTIVE and not nume.strip() and rol not in (Atspi.Role.LIST,):
                semn = "  !! FĂRĂ NUME"
                if titlu is not None:
                    self.fara_nume.append((titlu, rol.value_nick))
            linii.append(f"{'  ' * adancime}[{rol.value_nick}] {nume!r}"
                         f"{' desc=' + repr(descriere) if descriere else ''}"
                         f" <{s}>{extra}{semn}")
            n = obiect.get_child_count()
            for i in range(min(n, max_copii)):
                copil = obiect.get_child_at_index(i)
                if copil is not None:
                    self._nod(copil, adancime + 1, linii, max_copii, titlu)
            if n > max_copii:
                linii.append(f"{'  ' * (adancime + 1)}… {n - max_copii} copii mai mult")
        except GLib.Error as e:
            linii.append(f"{'  ' * adancime}(eroare: {e.message})")


def _nod_tot(self, obiect, linii, adancime=0):
    """Every object, showing or not: what a client could read that the screen hides."""
    try:
        linii.append(f"{'  ' * adancime}[{obiect.get_role().value_nick}] {obiect.get_name()!r} "
                     f"desc={obiect.get_description()!r}")
        for i in range(obiect.get_child_count()):
            copil = obiect.get_child_at_index(i)
            if copil is not None:
                _nod_tot(self, copil, linii, adancime + 1)
    except GLib.Error:
        pass


Raport._nod_tot = _nod_tot


def cauta(radacina, potrivire, sari=()):
    coada = [radacina]
    while coada:
        obiect = coada.pop(0)
        try:
            if obiect is not radacina and not showing(obiect):
                continue
            if potrivire(obiect):
                return obiect
            if obiect.get_role() in sari:
                continue
            for i in range(obiect.get_child_count()):
                copil = obiect.get_child_at_index(i)
                if copil is not None:
                    coada.append(copil)
        except GLib.Error:
            continue
    return None


def toate(radacina, potrivire):
    gasite = []
    coada = [radacina]
    while coada:
        obiect = coada.pop(0)
        try:
            if obiect is not radacina and not showing(obiect):
                continue
            if potrivire(obiect):
                gasite.append(obiect)
            for i in range(obiect.get_child_count()):
                copil = obiect.get_child_at_index(i)
                if copil is not None:
                    coada.append(copil)
        except GLib.Error:
            continue
    return gasite


class Negasit(Exception):
    pass


class Plecat(Exception):
    pass


def asteapta(potrivire, termen=20.0, descriere="?"):
    sfarsit = time.monotonic() + termen
    while time.monotonic() < sfarsit:
        app = aplicatia()
        if app is not None:
            gasit = cauta(app, potrivire)
            if gasit is not None:
                return gasit
        pompa(0.1)
    if aplicatia() is None:
        raise Plecat(descriere)
    raise Negasit(descriere)


def nume_rol(nume, rol=Atspi.Role.PUSH_BUTTON):
    def p(o):
        return o.get_name() == nume and (rol is None or o.get_role() == rol)
    return p


def actioneaza(obiect):
    actiune = obiect.get_action_iface()
    if actiune is None or actiune.get_n_actions() == 0:
        raise Negasit(f"fără acțiune: {obiect.get_name()!r}")
    for i in range(actiune.get_n_actions()):
        if actiune.get_action_name(i) in ("Press", "press", "click", "Toggle", "SetFocus"):
            actiune.do_action(i)
            break
    else:
        actiune.do_action(0)
    pompa(0.6)


def apasa(nume, rol=Atspi.Role.PUSH_BUTTON, termen=20.0):
    print(f"-> apăs {nume!r}")
    actioneaza(asteapta(nume_rol(nume, rol), termen, nume))


def scrie(obiect, text):
    obiect.get_component_iface().grab_focus()
    pompa(0.2)
    et = obiect.get_editable_text_iface()
    if et is not None:
        et.set_text_contents(text)
    pompa(0.3)


def apasa_in(nume, radacina_nume, rol=Atspi.Role.PUSH_BUTTON):
    """Presses the first showing `nume` inside the showing object named `radacina_nume`."""
    print(f"-> apăs {nume!r}")
    sfarsit = time.monotonic() + 10
    while time.monotonic() < sfarsit:
        app = aplicatia()
        if app is not None:
            for r in toate(app, lambda o: o.get_name() == radacina_nume):
                b = cauta(r, nume_rol(nume, rol))
                if b is not None:
                    actioneaza(b)
                    return
        pompa(0.1)
    raise Negasit(nume)


def tasteaza(cifre):
    """Types on the on-screen keypad by pressing its keys; falls back to the focused field."""
    for c in cifre:
        apasa(c, termen=5)


def camp_editabil():
    app = aplicatia()
    campuri = toate(app, lambda o: o.get_state_set().contains(Atspi.StateType.EDITABLE))
    return campuri


def bifat(nume):
    o = asteapta(nume_rol(nume, None), 5, nume)
    return o.get_state_set().contains(Atspi.StateType.CHECKED)


def arata(nume):
    """Whether an object of that name is showing now."""
    app = aplicatia()
    return app is not None and cauta(app, nume_rol(nume, None)) is not None


def clic(nume):
    """A real pointer click at the centre of the object, as a finger's tap."""
    print(f"-> clic cu mouse-ul pe {nume!r}")
    o = asteapta(nume_rol(nume, None), 5, nume)
    zona = o.get_extents(Atspi.CoordType.SCREEN)
    x, y = zona.x + zona.width // 2, zona.y + zona.height // 2
    subprocess.run(["xdotool", "mousemove", str(x), str(y), "click", "1"], check=False)
    pompa(0.8)


PROBLEME = []


def problema(text):
    PROBLEME.append(text)
    print(f"!! PROBLEMĂ: {text}")
    sys.stdout.flush()


INDEMN_PRODUSE = "Alege partea, apoi atinge produsele."


def parte_comanda(r):
    asteapta(nume_rol("Masa 1"), 40, "Masa 1")
    apasa("Masa 1")
    apasa("Pizza Margherita")
    apasa("Pizza Prosciutto")
    pompa(0.5)
    r.arbore("comanda Masa 1 cu două produse")
    apasa("Împarte nota")
    pompa(0.5)
    r.arbore("Împarte nota (la deschidere)")
    # The part a tapped product goes to, chosen through the part's accessible action.
    apasa("Partea 2", rol=None)
    if not bifat("Partea 2") or bifat("Partea 1"):
        problema("după acțiunea pe 'Partea 2': Partea 1 bifată=%s, Partea 2 bifată=%s"
                 % (bifat("Partea 1"), bifat("Partea 2")))
    apasa("1× Pizza Margherita")
    pompa(0.5)
    # The piece now stands in part 2 (its button there sends it back) and counts in its total.
    linie = asteapta(nume_rol("1× Pizza Margherita"), 5, "1× Pizza Margherita")
    total = asteapta(nume_rol("Total partea 2", Atspi.Role.LABEL), 5, "Total partea 2")
    if linie.get_description() != "Înapoi la neîmpărțite" or total.get_description() == "0,00 lei":
        problema("produsul atins după alegerea 'Partea 2' prin AT-SPI: "
                 f"desc={linie.get_description()!r}, total partea 2={total.get_description()!r}")
    r.arbore("Împarte nota: Partea 2 aleasă prin AT-SPI, apoi un produs atins")
    apasa("Pe produse", rol=None)
    if not bifat("Pe produse"):
        problema("'Pe produse' (modul în care ecranul este) nu mai e bifat după acțiunea lui, "
                 f"deși produsele se arată încă: {arata(INDEMN_PRODUSE)}")
    r.arbore("Împarte nota: Pe produse")
    apasa("În 2 părți egale", rol=None)
    if arata(INDEMN_PRODUSE):
        problema("după acțiunea pe 'În 2 părți egale' ecranul a rămas pe produse "
                 f"(bifat: Pe produse={bifat('Pe produse')}, "
                 f"În 2 părți egale={bifat('În 2 părți egale')})")
        r.arbore("Împarte nota: după acțiunea AT-SPI pe 'În 2 părți egale'")
        clic("În 2 părți egale")
        if arata(INDEMN_PRODUSE):
            problema("nici clicul pe 'În 2 părți egale' nu a schimbat modul")
    r.arbore("Împarte nota: În 2 părți egale")
    # How a share is paid, chosen through the accessible action of its "Card" box.
    app = aplicatia()
    card = cauta(app, lambda o: o.get_name() == "Card" and o.get_description() == "Partea 1"
                 and o.get_role() == Atspi.Role.CHECK_BOX)
    numerar = cauta(app, lambda o: o.get_name() == "Numerar" and o.get_description() == "Partea 1"
                    and o.get_role() == Atspi.Role.CHECK_BOX)
    if card is not None and numerar is not None:
        print("-> apăs 'Card' (Partea 1)")
        actioneaza(card)
        c = card.get_state_set().contains(Atspi.StateType.CHECKED)
        n = numerar.get_state_set().contains(Atspi.StateType.CHECKED)
        if c == n:
            problema(f"partea 1 după acțiunea pe 'Card': Card bifat={c}, Numerar bifat={n}")
        r.arbore("Împarte nota: În 2 părți egale, Card ales pentru partea 1 prin AT-SPI")
    apasa("Renunță")
    apasa("Mută produse")
    pompa(0.5)
    r.arbore("Mută produse")
    apasa("Renunță")
    apasa("← Mese")


def parte_casa(r, fond):
    asteapta(nume_rol("Casa"), 40, "Casa")
    r.arbore("mese cu sesiuni de casă")
    apasa("Casa")
    pompa(0.5)
    r.arbore("Casa (închisă): formularul de deschidere")
    campuri = camp_editabil()
    print(f"câmpuri editabile: {[(c.get_role().value_nick, c.get_name()) for c in campuri]}")
    try:
        tasteaza(fond)
    except Negasit:
        print("fără tastatura de pe ecran: scriu în câmp")
        if not campuri:
            raise
        scrie(campuri[0], fond)
    r.arbore("Casa: fond scris")
    apasa("Deschide")
    pompa(0.8)
    r.arbore("Casa deschisă")
    apasa("Închide casa")
    pompa(0.8)
    r.arbore("Închide casa: numărătoarea")
    tot = []
    r._nod_tot(aplicatia(), tot)
    for linie in tot:
        if "Așteptat" in linie or "așteptat" in linie:
            problema(f"numărătoarea oarbă arată pe bus ce e așteptat: {linie.strip()}")
    apasa("Pe bancnote")
    pompa(0.5)
    r.arbore("Închide casa: numărătoarea pe bancnote")
    # Two notes of 100 written over the bus: the total figure should say 200.
    camp = asteapta(nume_rol("Bucăți de 100 lei", None), 5, "Bucăți de 100 lei")
    scrie(camp, "2")
    pompa(0.5)
    total = [o for o in toate(aplicatia(), lambda o: o.get_name() == "Total numerar")
             if o.get_description()]
    if not total or total[0].get_description() != "200,00 lei":
        problema("'Total numerar' după 2 × 100 lei scrise prin AT-SPI: "
                 f"{[o.get_description() for o in total]}")
    r.arbore("Închide casa: 2 bucăți de 100 lei")
    # The same with a real key typed into the next field, for comparison.
    clic("Bucăți de 50 lei")
    subprocess.run(["xdotool", "type", "1"], check=False)
    pompa(0.8)
    total = [o for o in toate(aplicatia(), lambda o: o.get_name() == "Total numerar")
             if o.get_description()]
    print(f"'Total numerar' după 1 × 50 lei tastat: {[o.get_description() for o in total]}")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--parte", choices=("comanda", "casa"), required=True)
    parser.add_argument("--fond", default="150", help="the float the drawer opens with")
    args = parser.parse_args()
    Atspi.init()
    r = Raport()
    try:
        if args.parte == "comanda":
            parte_comanda(r)
        else:
            parte_casa(r, args.fond)
    except Negasit as e:
        print(f"negăsit: {e}", file=sys.stderr)
        if aplicatia() is not None:
            r.arbore(f"ecranul când nu am găsit {e}")
            return 3
        return 2
    except (Plecat, GLib.Error) as e:
        print(f"programul a plecat: {e}", file=sys.stderr)
        return 2
    print("\n===== controale fără nume =====")
    for titlu, rol in r.fara_nume:
        print(f"{titlu}: {rol}")
    if not r.fara_nume:
        print("(niciunul)")
    print("\n===== probleme =====")
    for text in PROBLEME:
        print(text)
    if not PROBLEME:
        print("(niciuna)")
    return 1 if PROBLEME or r.fara_nume else 0


if __name__ == "__main__":
    sys.exit(main())
