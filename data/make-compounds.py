#!/usr/bin/env python3
"""Writes data/compounds.txt: the compound nouns of computing German that the TU Chemnitz list
mostly leaves out (Eingabedatei, Arbeitsverzeichnis, Hintergrundfarbe), made by the usual rule of
German word formation from a core vocabulary: a first part in its joining form and a head noun in
each of its forms. The English is the two meanings side by side ("input file"). The build reads
the file in front of the list; run this script again after changing the parts.

usage: make-compounds.py > compounds.txt   (CP1252, CR LF, as every plain word list)
"""
import sys

# First parts: the joining form (with its linking -s or -n) and the English.
FIRST = [
    ("Arbeits", "working"), ("Eingabe", "input"), ("Ausgabe", "output"), ("Standard", "standard"),
    ("Quell", "source"), ("Ziel", "target"), ("System", "system"), ("Benutzer", "user"),
    ("Schrift", "font"), ("Hintergrund", "background"), ("Vordergrund", "foreground"),
    ("Sicherungs", "backup"), ("Konfigurations", "configuration"), ("Ressourcen", "resource"),
    ("Symbol", "symbol"), ("Sperr", "lock"), ("Geräte", "device"), ("Binär", "binary"),
    ("Haupt", "main"), ("Unter", "sub"), ("Kind", "child"), ("Wurzel", "root"), ("Fehler", "error"),
    ("Such", "search"), ("Start", "start"), ("Programm", "program"), ("Netzwerk", "network"),
    ("Daten", "data"), ("Text", "text"), ("Paket", "package"), ("Datei", "file"),
    ("Verzeichnis", "directory"), ("Zeichen", "character"), ("Zeilen", "line"), ("Farb", "colour"),
    ("Menü", "menu"), ("Fenster", "window"), ("Speicher", "memory"), ("Server", "server"),
    ("Schlüssel", "key"), ("Werkzeug", "tool"), ("Index", "index"), ("Protokoll", "log"),
    ("Inhalts", "content"), ("Listen", "list"), ("Bild", "image"), ("Seiten", "page"),
    ("Gruppen", "group"), ("Sitzungs", "session"), ("Objekt", "object"), ("Element", "element"),
    ("Anwendungs", "application"), ("Prozess", "process"), ("Standard", "default"),
    ("Adress", "address"), ("Zugriffs", "access"), ("Status", "status"), ("Versions", "version"),
    ("Format", "format"), ("Namens", "name"), ("Befehls", "command"), ("Test", "test"),
]

# Heads: the forms (singular, genitive, plural, dative plural) with the English of each.
HEADS = [
    ([("Datei", "file"), ("Dateien", "files")]),
    ([("Verzeichnis", "directory"), ("Verzeichnisses", "directory"), ("Verzeichnisse", "directories"),
      ("Verzeichnissen", "directories")]),
    ([("Name", "name"), ("Namens", "name"), ("Namen", "names")]),
    ([("Farbe", "colour"), ("Farben", "colours")]),
    ([("Liste", "list"), ("Listen", "lists")]),
    ([("Typ", "type"), ("Typs", "type"), ("Typen", "types")]),
    ([("Wert", "value"), ("Werts", "value"), ("Wertes", "value"), ("Werte", "values"), ("Werten", "values")]),
    ([("Bereich", "area"), ("Bereichs", "area"), ("Bereiche", "areas"), ("Bereichen", "areas")]),
    ([("Eintrag", "entry"), ("Eintrags", "entry"), ("Einträge", "entries"), ("Einträgen", "entries")]),
    ([("Format", "format"), ("Formats", "format"), ("Formate", "formats")]),
    ([("Pfad", "path"), ("Pfads", "path"), ("Pfade", "paths"), ("Pfaden", "paths")]),
    ([("Modus", "mode")]),
    ([("Feld", "field"), ("Felds", "field"), ("Feldes", "field"), ("Felder", "fields"), ("Feldern", "fields")]),
    ([("Text", "text"), ("Texts", "text"), ("Textes", "text"), ("Texte", "texts")]),
    ([("Leiste", "bar"), ("Leisten", "bars")]),
    ([("Element", "element"), ("Elements", "element"), ("Elemente", "elements"), ("Elementen", "elements")]),
    ([("Information", "information"), ("Informationen", "information")]),
    ([("Nummer", "number"), ("Nummern", "numbers")]),
    ([("Größe", "size"), ("Größen", "sizes")]),
    ([("Zeile", "line"), ("Zeilen", "lines")]),
    ([("Kontext", "context"), ("Kontexts", "context"), ("Kontexte", "contexts")]),
    ([("Fehler", "error"), ("Fehlers", "error"), ("Fehlern", "errors")]),
    ([("Prozess", "process"), ("Prozesses", "process"), ("Prozesse", "processes"), ("Prozessen", "processes")]),
    ([("Familie", "family"), ("Familien", "families")]),
    ([("Ordner", "folder"), ("Ordners", "folder"), ("Ordnern", "folders")]),
    ([("Menü", "menu"), ("Menüs", "menus")]),
    ([("Fenster", "window"), ("Fensters", "window")]),
    ([("Paket", "package"), ("Pakets", "package"), ("Paketes", "package"), ("Pakete", "packages"),
      ("Paketen", "packages")]),
    ([("Befehl", "command"), ("Befehls", "command"), ("Befehle", "commands"), ("Befehlen", "commands")]),
    ([("Schlüssel", "key"), ("Schlüssels", "key")]),
    ([("Objekt", "object"), ("Objekts", "object"), ("Objekte", "objects"), ("Objekten", "objects")]),
    ([("Puffer", "buffer"), ("Puffers", "buffer"), ("Puffern", "buffers")]),
    ([("Knopf", "button"), ("Knopfes", "button"), ("Knöpfe", "buttons")]),
    ([("Symbol", "icon"), ("Symbols", "icon"), ("Symbole", "icons")]),
    ([("Dialog", "dialog"), ("Dialogs", "dialog"), ("Dialoge", "dialogs")]),
    ([("Option", "option"), ("Optionen", "options")]),
    ([("Version", "version"), ("Versionen", "versions")]),
    ([("Adresse", "address"), ("Adressen", "addresses")]),
    ([("Kennung", "ID"), ("Kennungen", "IDs")]),
    ([("Gruppe", "group"), ("Gruppen", "groups")]),
    ([("Einstellung", "setting"), ("Einstellungen", "settings")]),
    ([("Archiv", "archive"), ("Archivs", "archive"), ("Archive", "archives")]),
    ([("Status", "status")]),
    ([("Anzeige", "display"), ("Anzeigen", "displays")]),
    ([("Daten", "data")]),
    ([("Zeichen", "character"), ("Zeichens", "character")]),
    ([("Speicher", "memory"), ("Speichers", "memory")]),
    ([("Server", "server"), ("Servers", "server")]),
    ([("Programm", "program"), ("Programms", "program"), ("Programme", "programs"), ("Programmen", "programs")]),
    ([("Sperre", "lock"), ("Sperren", "locks")]),
    ([("Verknüpfung", "link"), ("Verknüpfungen", "links")]),
    ([("Ausgabe", "output"), ("Ausgaben", "outputs")]),
    ([("Eingabe", "input"), ("Eingaben", "inputs")]),
]


def main():
    out = {}
    for first, first_en in FIRST:
        for forms in HEADS:
            head_en = forms[0][1]
            if first_en == head_en:
                continue
            for german_head, english_head in forms:
                german = first + german_head.lower()
                # a first part ending in the head's first letter is written once (Text + Texte)
                if german in out or german_head == first:
                    continue
                out[german] = f"{first_en} {english_head}"
    # A form that the look-up reaches by dropping its final s or n (Eingabedateis, Arbeitsbefehlen)
    # and that reads the same takes no place of its own.
    out = {g: e for g, e in out.items()
           if not ((g.endswith("s") or g.endswith("en")) and out.get(g[:-1]) == e)}
    lines = "".join(f"{g} : {e}\r\n" for g, e in sorted(out.items(), key=lambda kv: kv[0].encode("cp1252")))
    sys.stdout.buffer.write(lines.encode("cp1252"))


if __name__ == "__main__":
    main()
