#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""A small screen-reader-side client over the accessibility bus (AT-SPI, through
GObject introspection), as the end-to-end tests use it.

  atspi_client.py PID controls [TIMEOUT]   the push buttons and sliders of the
      window of process PID, one a line, fields separated by tabs: role, name,
      description, states (comma-separated), and for a slider its value, minimum
      and maximum; once its tree shows a push button, exit 1 when none shows
      within TIMEOUT seconds
  atspi_client.py PID press NAME [TIMEOUT]  the "Press" action of the shown push
      button named NAME; exit 1 when no such button shows, 2 when it has no such
      action
  atspi_client.py PID focused [TIMEOUT]     the role and name (tab-separated) of
      the object that has the keyboard focus; exit 1 when none has it
"""
import sys
import time
import warnings

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

# Debian 12's library marks some calls deprecated in favour of ones it lacks.
warnings.simplefilter("ignore", DeprecationWarning)


def application(pid):
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        try:
            if app is not None and app.get_process_id() == pid:
                return app
        except Exception:
            continue
    return None


def walk(node, depth=0):
    if node is None or depth > 40:
        return
    yield node
    try:
        count = node.get_child_count()
    except Exception:
        return
    for i in range(count):
        try:
            child = node.get_child_at_index(i)
        except Exception:
            continue
        yield from walk(child, depth + 1)


def states(node):
    names = []
    state_set = node.get_state_set()
    for state in ("focused", "focusable", "showing", "visible", "enabled", "selected", "checked"):
        if state_set.contains(getattr(Atspi.StateType, state.upper())):
            names.append(state)
    return names


def describe(node):
    entry = {
        "role": node.get_role_name(),
        "name": node.get_name() or "",
        "description": node.get_description() or "",
        "states": states(node),
    }
    if node.get_role() == Atspi.Role.SLIDER:
        entry["value"] = node.get_current_value()
        entry["minimum"] = node.get_minimum_value()
        entry["maximum"] = node.get_maximum_value()
    return entry


def controls(pid):
    app = application(pid)
    found = []
    for node in walk(app):
        try:
            if node.get_role() in (Atspi.Role.PUSH_BUTTON, Atspi.Role.SLIDER):
                found.append(describe(node))
        except Exception:
            continue
    return found


def until(timeout, attempt):
    end = time.monotonic() + timeout
    while True:
        result = attempt()
        if result or time.monotonic() > end:
            return result
        time.sleep(0.2)


def main():
    pid, command = int(sys.argv[1]), sys.argv[2]
    if command == "controls":
        timeout = float(sys.argv[3]) if len(sys.argv) > 3 else 20
        def listed():
            found = controls(pid)
            return found if any(c["role"] == "push button" for c in found) else None

        found = until(timeout, listed)
        if not found:
            return 1
        for entry in found:
            fields = [entry["role"], entry["name"], entry["description"], ",".join(entry["states"])]
            if "value" in entry:
                fields += [repr(entry["value"]), repr(entry["minimum"]), repr(entry["maximum"])]
            print("\t".join(f.replace("\t", " ").replace("\n", " ") for f in fields))
        return 0
    if command == "press":
        name = sys.argv[3]
        timeout = float(sys.argv[4]) if len(sys.argv) > 4 else 20

        def button():
            for node in walk(application(pid)):
                try:
                    if node.get_role() == Atspi.Role.PUSH_BUTTON and node.get_name() == name \
                            and "showing" in states(node):
                        return node
                except Exception:
                    continue
            return None

        node = until(timeout, button)
        if node is None:
            return 1
        for i in range(node.get_n_actions()):
            if node.get_action_name(i).lower() == "press":
                return 0 if node.do_action(i) else 2
        return 2
    if command == "focused":
        timeout = float(sys.argv[3]) if len(sys.argv) > 3 else 10

        # The innermost one: a dialog that holds the focus reports it too.
        def focused():
            found = None
            for node in walk(application(pid)):
                try:
                    if "focused" in states(node) and node.get_role() != Atspi.Role.FRAME:
                        found = node.get_role_name() + "\t" + (node.get_name() or "")
                except Exception:
                    continue
            return found

        entry = until(timeout, focused)
        if entry is None:
            return 1
        print(entry)
        return 0
    print(__doc__, file=sys.stderr)
    return 64


if __name__ == "__main__":
    sys.exit(main())
