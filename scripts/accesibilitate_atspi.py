#!/usr/bin/env python3
"""Drives a running velmora over the accessibility bus as a screen reader would.

Finds buttons by accessible name and presses them through the Action interface, while it
listens to the program's events and reads the name, role, state and children of each event's
source as the event arrives. Exits 0 when the path was walked, 2 when the program went away
(the caller looks at its exit status), 3 when a button was not found in time.
"""

import argparse
import warnings
import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

APP = "Velmora"
warnings.filterwarnings("ignore", category=DeprecationWarning)


def citeste(obiect, adancime=0):
    """Reads what a screen reader reads of an object; errors of a vanished object are normal."""
    try:
        obiect.get_name()
        obiect.get_role()
        obiect.get_state_set()
        obiect.get_description()
        if adancime > 0:
            for i in range(min(obiect.get_child_count(), 50)):
                copil = obiect.get_child_at_index(i)
                if copil is not None:
                    citeste(copil, adancime - 1)
        parinte = obiect.get_parent()
        if parinte is not None:
            parinte.get_name()
    except GLib.Error:
        pass


class Client:
    def __init__(self, citire_adancime, mod):
        self.adancime = citire_adancime
        self.mod = mod
        self.evenimente = 0
        self.listener = Atspi.EventListener.new(self.la_eveniment)
        for tip in (
            "object:children-changed",
            "object:state-changed",
            "object:property-change:accessible-name",
            "object:visible-data-changed",
            "object:text-changed",
            "focus:",
        ):
            self.listener.register(tip)

    def la_eveniment(self, eveniment):
        self.evenimente += 1
        citeste(eveniment.source, self.adancime)
        if isinstance(eveniment.any_data, Atspi.Accessible):
            citeste(eveniment.any_data, self.adancime)

    def pompa(self, secunde):
        sfarsit = time.monotonic() + secunde
        context = GLib.MainContext.default()
        while time.monotonic() < sfarsit:
            while context.pending():
                context.iteration(False)
            time.sleep(0.001)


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


def cauta(radacina, nume, rol=None, sari=()):
    """First showing object named `nume` (and of role `rol`), breadth first; subtrees of the
    roles in `sari` are not entered (a tab or back button is never inside the scrolled content,
    and walking a long product list over the bus takes seconds)."""
    coada = [radacina]
    while coada:
        obiect = coada.pop(0)
        try:
            # Hidden screens and panels are not searched: they are not what a user can press.
            if obiect is not radacina and not obiect.get_state_set().contains(
                    Atspi.StateType.SHOWING):
                continue
            rol_obiect = obiect.get_role()
            if obiect.get_name() == nume and (rol is None or rol_obiect == rol):
                return obiect
            if rol_obiect in sari:
                continue
            for i in range(obiect.get_child_count()):
                copil = obiect.get_child_at_index(i)
                if copil is not None:
                    coada.append(copil)
        except GLib.Error:
            continue
    return None


def apasa(client, nume, termen=40.0, rol=Atspi.Role.PUSH_BUTTON, sari=()):
    """Presses the button as the client's mode says: its action, its action after taking the
    focus (as a tap focuses what it presses), a real click of the pointer at its centre, or the
    space key once it has the focus (as an on-screen keyboard does)."""
    sfarsit = time.monotonic() + termen
    while time.monotonic() < sfarsit:
        app = aplicatia()
        if app is None:
            client.pompa(0.05)
            continue
        buton = cauta(app, nume, rol, sari)
        if buton is not None and client.mod == "mouse":
            zona = buton.get_extents(Atspi.CoordType.SCREEN)
            x, y = zona.x + zona.width // 2, zona.y + zona.height // 2
            subprocess.run(["xdotool", "mousemove", str(x), str(y), "click", "1"], check=False)
            return True
        if buton is not None and client.mod == "tasta":
            buton.get_component_iface().grab_focus()
            subprocess.run(["xdotool", "key", "space"], check=False)
            return True
        if buton is not None:
            if client.mod == "focus":
                try:
                    buton.get_component_iface().grab_focus()
                except (GLib.Error, AttributeError):
                    pass
            actiune = buton.get_action_iface()
            if actiune is not None:
                for i in range(actiune.get_n_actions()):
                    if actiune.get_action_name(i) in ("Press", "press", "click"):
                        actiune.do_action(i)
                        return True
                actiune.do_action(0)
                return True
        client.pompa(0.05)
    return False


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--ture", type=int, default=3, help="rounds of the path per run")
    parser.add_argument("--pauza-ms", type=float, default=0.0,
                        help="wait between the save and the back button")
    parser.add_argument("--adancime", type=int, default=2, help="depth read under each event")
    parser.add_argument("--mod", choices=("actiune", "focus", "mouse", "tasta"), default="actiune",
                        help="how a button is pressed")
    parser.add_argument("--timpi", action="store_true", help="print how long each search took")
    args = parser.parse_args()

    Atspi.init()
    client = Client(args.adancime, args.mod)
    try:
        for _ in range(args.ture):
            derulare = (Atspi.Role.SCROLL_PANE,)
            for nume, sari in (
                ("⚙ Administrare", ()),
                ("Setări", derulare),
                ("Salvează toate setările", ()),
            ):
                t0 = time.monotonic()
                if not apasa(client, nume, sari=sari):
                    print(f"negasit: {nume}", file=sys.stderr)
                    return 2 if aplicatia() is None else 3
                if args.timpi:
                    print(f"{nume}: {time.monotonic() - t0:.2f}s", file=sys.stderr)
                client.pompa(0.05 if nume != "Salvează toate setările" else 0)
            client.pompa(args.pauza_ms / 1000.0)
            t0 = time.monotonic()
            if not apasa(client, "← Mese", sari=derulare):
                print("negasit: ← Mese", file=sys.stderr)
                return 2 if aplicatia() is None else 3
            if args.timpi:
                print(f"← Mese: {time.monotonic() - t0:.2f}s", file=sys.stderr)
            client.pompa(0.3)
    except GLib.Error as eroare:
        print(f"bus: {eroare}", file=sys.stderr)
        return 2
    return 0


if __name__ == "__main__":
    sys.exit(main())
