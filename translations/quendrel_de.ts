<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>CoreTexts</name>
    <message>
        <source>The word is too long, shorten it.</source>
        <translation>Das Wort ist zu lang, bitte kürzen.</translation>
    </message>
    <message>
        <source>The translation part is too long, shorten it.</source>
        <translation>Die Übersetzung ist zu lang, bitte kürzen.</translation>
    </message>
    <message>
        <source>The phrase part is too long, shorten it.</source>
        <translation>Die Redewendung ist zu lang, bitte kürzen.</translation>
    </message>
    <message>
        <source>You have reached the maximum number of phrases</source>
        <translation>Die Höchstzahl an Redewendungen ist erreicht</translation>
    </message>
    <message>
        <source>No definition to add.</source>
        <translation>Kein Eintrag zum Hinzufügen.</translation>
    </message>
    <message>
        <source>The translation does not include a colon &quot;:&quot;<byte value="xd"/>inbetween the German and the English meaning.</source>
        <translation>Die Übersetzung enthält keinen Doppelpunkt „:“<byte value="xd"/>zwischen dem deutschen Wort und der englischen Bedeutung.</translation>
    </message>
    <message>
        <source>This entry already exists in the database.<byte value="xd"/>%1<byte value="xd"/>Do you want to overwrite this entry?</source>
        <translation>Dieser Eintrag steht schon im Wörterbuch.<byte value="xd"/>%1<byte value="xd"/>Möchten Sie ihn überschreiben?</translation>
    </message>
    <message>
        <source>Cannot read words database (words.dat)</source>
        <translation>Das Wörterbuch (words.dat) kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>Error reading words database</source>
        <translation>Fehler beim Lesen des Wörterbuchs</translation>
    </message>
    <message>
        <source>newwords.txt holds more than 10,000 entries; only the first 10,000 were loaded.</source>
        <translation>newwords.txt enthält mehr als 10.000 Einträge; nur die ersten 10.000 wurden geladen.</translation>
    </message>
    <message>
        <source>Can&apos;t read phrases database</source>
        <translation>Die Redewendungen können nicht gelesen werden</translation>
    </message>
    <message>
        <source>Error reading phrases file</source>
        <translation>Fehler beim Lesen der Redewendungen</translation>
    </message>
    <message>
        <source>phrases.txt holds more than 1,500 phrases; only the first 1,500 were loaded.</source>
        <translation>phrases.txt enthält mehr als 1.500 Redewendungen; nur die ersten 1.500 wurden geladen.</translation>
    </message>
    <message>
        <source>Translations have been added or modified.  Save changes?</source>
        <translation>Übersetzungen wurden hinzugefügt oder geändert.  Änderungen speichern?</translation>
    </message>
    <message>
        <source>The new words cannot be saved while the main dictionary (words.dat) is empty.<byte value="xd"/>They were not saved, and newwords.txt was left unchanged.</source>
        <translation>Die neuen Wörter können nicht gespeichert werden, solange das Hauptwörterbuch (words.dat) leer ist.<byte value="xd"/>Sie wurden nicht gespeichert, und newwords.txt blieb unverändert.</translation>
    </message>
    <message>
        <source>newwords.txt could not be read completely at start-up; saving now would lose entries.<byte value="xd"/>The new words were not saved, and newwords.txt was left unchanged.</source>
        <translation>newwords.txt konnte beim Start nicht vollständig gelesen werden; Speichern würde jetzt Einträge verlieren.<byte value="xd"/>Die neuen Wörter wurden nicht gespeichert, und newwords.txt blieb unverändert.</translation>
    </message>
    <message>
        <source>Cannot write changes to disk</source>
        <translation>Die Änderungen können nicht gespeichert werden</translation>
    </message>
    <message>
        <source>newwords.txt was changed by another program, and this program&apos;s new words cannot be added to it without losing entries.<byte value="xd"/>The new words were not saved, and newwords.txt was left unchanged.</source>
        <translation>newwords.txt wurde von einem anderen Programm geändert, und die neuen Wörter dieses Programms lassen sich nicht ohne Verlust von Einträgen hinzufügen.<byte value="xd"/>Die neuen Wörter wurden nicht gespeichert, und newwords.txt blieb unverändert.</translation>
    </message>
    <message>
        <source>newwords.txt was changed by another program meanwhile, and its entries were kept. Where both changed the same word, this program&apos;s meaning was kept; the other program&apos;s is in newwords.bak:%1</source>
        <translation>newwords.txt wurde inzwischen von einem anderen Programm geändert, und dessen Einträge wurden behalten. Wo beide dasselbe Wort änderten, blieb die Bedeutung dieses Programms; die des anderen steht in newwords.bak:%1</translation>
    </message>
    <message>
        <source>Problem writing words to file (Disk space?).<byte value="xd"/>Restored previous new words database.</source>
        <translation>Fehler beim Schreiben der Wörter (Speicherplatz?).<byte value="xd"/>Die vorigen neuen Wörter wurden wiederhergestellt.</translation>
    </message>
    <message>
        <source>Problem writing words to file. Disk space?</source>
        <translation>Fehler beim Schreiben der Wörter. Speicherplatz?</translation>
    </message>
    <message>
        <source>The previous new words could not be kept as newwords.bak (Disk space?).<byte value="xd"/>The new words were not saved, and newwords.txt was left unchanged.</source>
        <translation>Die vorigen neuen Wörter konnten nicht als newwords.bak behalten werden (Speicherplatz?).<byte value="xd"/>Die neuen Wörter wurden nicht gespeichert, und newwords.txt blieb unverändert.</translation>
    </message>
    <message>
        <source>phrases.txt could not be read completely at start-up; saving now would lose phrases.<byte value="xd"/>The phrases were not saved, and phrases.txt was left unchanged.</source>
        <translation>phrases.txt konnte beim Start nicht vollständig gelesen werden; Speichern würde jetzt Redewendungen verlieren.<byte value="xd"/>Die Redewendungen wurden nicht gespeichert, und phrases.txt blieb unverändert.</translation>
    </message>
    <message>
        <source>Cannot write phrases to file</source>
        <translation>Die Redewendungen können nicht gespeichert werden</translation>
    </message>
    <message>
        <source>phrases.txt was changed by another program, and this program&apos;s phrases cannot be added to it without losing phrases.<byte value="xd"/>The phrases were not saved, and phrases.txt was left unchanged.</source>
        <translation>phrases.txt wurde von einem anderen Programm geändert, und die Redewendungen dieses Programms lassen sich nicht ohne Verlust hinzufügen.<byte value="xd"/>Die Redewendungen wurden nicht gespeichert, und phrases.txt blieb unverändert.</translation>
    </message>
    <message>
        <source>phrases.txt was changed by another program meanwhile, and its phrases were kept. Where both changed the same phrase, this program&apos;s meaning was kept in place of:%1</source>
        <translation>phrases.txt wurde inzwischen von einem anderen Programm geändert, und dessen Redewendungen wurden behalten. Wo beide dieselbe Redewendung änderten, blieb die Bedeutung dieses Programms anstelle von:%1</translation>
    </message>
    <message>
        <source>Problem writing phrases to file.  Disk space?</source>
        <translation>Fehler beim Schreiben der Redewendungen.  Speicherplatz?</translation>
    </message>
    <message>
        <source>newwords.txt is being saved by another program.<byte value="xd"/>The new words were not saved, and newwords.txt was left unchanged.</source>
        <translation>newwords.txt wird gerade von einem anderen Programm gespeichert.<byte value="xd"/>Die neuen Wörter wurden nicht gespeichert, und newwords.txt blieb unverändert.</translation>
    </message>
    <message>
        <source>phrases.txt is being saved by another program.<byte value="xd"/>The phrases were not saved, and phrases.txt was left unchanged.</source>
        <translation>phrases.txt wird gerade von einem anderen Programm gespeichert.<byte value="xd"/>Die Redewendungen wurden nicht gespeichert, und phrases.txt blieb unverändert.</translation>
    </message>
    <message>
        <source>RTF format of this file may be too<byte value="xd"/>new. Either convert it to .TXT or<byte value="xd"/>transfer it via the clipboard.</source>
        <translation>Das RTF-Format dieser Datei ist vielleicht zu<byte value="xd"/>neu. Wandeln Sie sie in .TXT um oder<byte value="xd"/>übertragen Sie sie über die Zwischenablage.</translation>
    </message>
    <message>
        <source>Cannot open %1</source>
        <translation>%1 kann nicht geöffnet werden</translation>
    </message>
    <message>
        <source>Cannot save %1</source>
        <translation>%1 kann nicht gespeichert werden</translation>
    </message>
    <message>
        <source>OK to overwrite %1</source>
        <translation>%1 überschreiben?</translation>
    </message>
    <message>
        <source>%1: Windows-1252 cannot hold 1 character of the text; it was saved as &quot;?&quot;. Save as &quot;Text, UTF-8&quot; to keep it.</source>
        <translation>%1: Windows-1252 kann 1 Zeichen des Textes nicht darstellen; es wurde als „?“ gespeichert. Speichern Sie als „Text, UTF-8“, um es zu behalten.</translation>
    </message>
    <message>
        <source>%1: Windows-1252 cannot hold %2 characters of the text; they were saved as &quot;?&quot;. Save as &quot;Text, UTF-8&quot; to keep them.</source>
        <translation>%1: Windows-1252 kann %2 Zeichen des Textes nicht darstellen; sie wurden als „?“ gespeichert. Speichern Sie als „Text, UTF-8“, um sie zu behalten.</translation>
    </message>
    <message>
        <source>%1 holds %2 characters, of which only the first %3 were opened: saving over it would lose the rest.<byte value="xd"/>Choose another name.</source>
        <translation>%1 enthält %2 Zeichen, von denen nur die ersten %3 geöffnet wurden: Speichern darüber würde den Rest verlieren.<byte value="xd"/>Wählen Sie einen anderen Namen.</translation>
    </message>
    <message>
        <source>%1 holds %2 characters; only the first %3 are shown</source>
        <translation>%1 enthält %2 Zeichen; nur die ersten %3 werden angezeigt</translation>
    </message>
    <message>
        <source>The pasted text holds %1 characters; nothing was pasted: the window is full (it holds at most %2)</source>
        <translation>Der eingefügte Text enthält %1 Zeichen; nichts wurde eingefügt: das Fenster ist voll (es fasst höchstens %2)</translation>
    </message>
    <message>
        <source>The pasted text holds %1 characters; only the first %2 were pasted (a window holds at most %3)</source>
        <translation>Der eingefügte Text enthält %1 Zeichen; nur die ersten %2 wurden eingefügt (ein Fenster fasst höchstens %3)</translation>
    </message>
    <message>
        <source>The selected text holds %1 characters; only the first %2 are shown</source>
        <translation>Der markierte Text enthält %1 Zeichen; nur die ersten %2 werden angezeigt</translation>
    </message>
    <message>
        <source>Could not extract selected text.<byte value="xd"/>Either no text was selected or this<byte value="xd"/>feature doesn&apos;t work with your editor.</source>
        <translation>Der markierte Text konnte nicht übernommen werden.<byte value="xd"/>Entweder war kein Text markiert, oder diese<byte value="xd"/>Funktion geht mit Ihrem Editor nicht.</translation>
    </message>
    <message>
        <source>%1 not found</source>
        <translation>%1 nicht gefunden</translation>
    </message>
    <message>
        <source>Cannot load %1</source>
        <translation>%1 kann nicht geladen werden</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Anhalten</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>Progress: %1%  (%2 min %3 secs remaining)</source>
        <translation>Fortschritt: %1 %  (noch %2 Min. %3 Sek.)</translation>
    </message>
    <message>
        <source>Progress: %1%  (1 minute remaining)</source>
        <translation>Fortschritt: %1 %  (noch 1 Minute)</translation>
    </message>
    <message>
        <source>Progress: %1%  (%2 secs remaining)</source>
        <translation>Fortschritt: %1 %  (noch %2 Sek.)</translation>
    </message>
    <message>
        <source>Progress: %1%</source>
        <translation>Fortschritt: %1 %</translation>
    </message>
</context>
<context>
    <name>QtMessages</name>
    <message>
        <source>Confirm</source>
        <translation>Bestätigen</translation>
    </message>
</context>
<context>
    <name>quendrel::FontChooser</name>
    <message>
        <source>Black</source>
        <translation>Schwarz</translation>
    </message>
    <message>
        <source>Maroon</source>
        <translation>Kastanienbraun</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Grün</translation>
    </message>
    <message>
        <source>Olive</source>
        <translation>Oliv</translation>
    </message>
    <message>
        <source>Navy</source>
        <translation>Marineblau</translation>
    </message>
    <message>
        <source>Purple</source>
        <translation>Lila</translation>
    </message>
    <message>
        <source>Teal</source>
        <translation>Blaugrün</translation>
    </message>
    <message>
        <source>Gray</source>
        <translation>Grau</translation>
    </message>
    <message>
        <source>Silver</source>
        <translation>Silber</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>Rot</translation>
    </message>
    <message>
        <source>Lime</source>
        <translation>Hellgrün</translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation>Gelb</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Blau</translation>
    </message>
    <message>
        <source>Fuchsia</source>
        <translation>Fuchsia</translation>
    </message>
    <message>
        <source>Aqua</source>
        <translation>Türkis</translation>
    </message>
    <message>
        <source>White</source>
        <translation>Weiß</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>Schrift</translation>
    </message>
    <message>
        <source>&amp;Bold</source>
        <translation>&amp;Fett</translation>
    </message>
    <message>
        <source>&amp;Italic</source>
        <translation>&amp;Kursiv</translation>
    </message>
    <message>
        <source>&amp;Underline</source>
        <translation>&amp;Unterstrichen</translation>
    </message>
    <message>
        <source>Stri&amp;keout</source>
        <translation>&amp;Durchgestrichen</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Benutzerdefiniert</translation>
    </message>
    <message>
        <source>&amp;Font:</source>
        <translation>&amp;Schriftart:</translation>
    </message>
    <message>
        <source>&amp;Size:</source>
        <translation>&amp;Größe:</translation>
    </message>
    <message>
        <source>&amp;Color:</source>
        <translation>&amp;Farbe:</translation>
    </message>
    <message>
        <source>Style and effects</source>
        <translation>Stil und Effekte</translation>
    </message>
    <message>
        <source>Sample</source>
        <translation>Beispiel</translation>
    </message>
</context>
<context>
    <name>quendrel::HelpWindow</name>
    <message>
        <source>Quendrel Help</source>
        <translation>Quendrel-Hilfe</translation>
    </message>
    <message>
        <source>Contents</source>
        <translation>Inhalt</translation>
    </message>
    <message>
        <source>Look for:</source>
        <translation>Suchen nach:</translation>
    </message>
    <message>
        <source>Index</source>
        <translation>Index</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>&lt;h2&gt;Help is not available&lt;/h2&gt;&lt;p&gt;The help file &lt;b&gt;%1&lt;/b&gt; was not found in the current directory, the program&apos;s directory or the directories of PATH.&lt;/p&gt;</source>
        <translation>&lt;h2&gt;Die Hilfe ist nicht verfügbar&lt;/h2&gt;&lt;p&gt;Die Hilfedatei &lt;b&gt;%1&lt;/b&gt; wurde weder im aktuellen Verzeichnis noch im Programmverzeichnis noch in den Verzeichnissen von PATH gefunden.&lt;/p&gt;</translation>
    </message>
</context>
<context>
    <name>quendrel::TAboutBox</name>
    <message>
        <source>About</source>
        <translation>Über Quendrel</translation>
    </message>
    <message>
        <source>German to English translator</source>
        <translation>Übersetzer Deutsch–Englisch</translation>
    </message>
    <message>
        <source>Words in database:</source>
        <translation>Wörter im Wörterbuch:</translation>
    </message>
    <message>
        <source>New words added:</source>
        <translation>Neue Wörter:</translation>
    </message>
    <message>
        <source>Phrases in database:</source>
        <translation>Redewendungen:</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
</context>
<context>
    <name>quendrel::Toptionsform</name>
    <message>
        <source>Options</source>
        <translation>Optionen</translation>
    </message>
    <message>
        <source>Autotranslate (as you type or paste text)</source>
        <translation>Automatisch übersetzen (beim Tippen oder Einfügen)</translation>
    </message>
    <message>
        <source>Translate as you type</source>
        <translation>Beim Tippen übersetzen</translation>
    </message>
    <message>
        <source>Preserve text style (slower)</source>
        <translation>Textformat erhalten (langsamer)</translation>
    </message>
    <message>
        <source>Preserve font style, size, alignment, etc</source>
        <translation>Schriftstil, Größe, Ausrichtung usw. erhalten</translation>
    </message>
    <message>
        <source>Translate phrases </source>
        <translation>Redewendungen übersetzen </translation>
    </message>
    <message>
        <source>Looks for groups of words</source>
        <translation>Sucht nach Wortgruppen</translation>
    </message>
    <message>
        <source>(If enabled you may lose nuances)</source>
        <translation>(Eingeschaltet können Nuancen verloren gehen)</translation>
    </message>
    <message>
        <source>Display alternate meanings (detailed)</source>
        <translation>Weitere Bedeutungen anzeigen (ausführlich)</translation>
    </message>
    <message>
        <source>Show alternative meanings of words</source>
        <translation>Weitere Bedeutungen der Wörter zeigen</translation>
    </message>
    <message>
        <source>with color</source>
        <translation>farbig</translation>
    </message>
    <message>
        <source>Change color</source>
        <translation>Farbe ändern</translation>
    </message>
    <message>
        <source>Display editing toolbar</source>
        <translation>Bearbeitungsleiste anzeigen</translation>
    </message>
    <message>
        <source>Display editing toolbar at the top</source>
        <translation>Bearbeitungsleiste oben anzeigen</translation>
    </message>
    <message>
        <source>Default  font</source>
        <translation>Standardschrift</translation>
    </message>
    <message>
        <source>The font text is displayed in</source>
        <translation>Die Schrift, in der Text angezeigt wird</translation>
    </message>
    <message>
        <source>Change font</source>
        <translation>Schrift ändern</translation>
    </message>
    <message>
        <source>Change display font and size</source>
        <translation>Schriftart und -größe der Anzeige ändern</translation>
    </message>
    <message>
        <source>Pop-up translations</source>
        <translation>Übersetzung unter dem Zeiger</translation>
    </message>
    <message>
        <source>Hold cursor over German word for quick translation</source>
        <translation>Mauszeiger über ein deutsches Wort halten für eine schnelle Übersetzung</translation>
    </message>
    <message>
        <source>Untranslated words color</source>
        <translation>Farbe nicht übersetzter Wörter</translation>
    </message>
    <message>
        <source>Mark untranslated words with a noticeable color</source>
        <translation>Nicht übersetzte Wörter auffällig färben</translation>
    </message>
    <message>
        <source>Guess untranslated words</source>
        <translation>Nicht übersetzte Wörter erraten</translation>
    </message>
    <message>
        <source>Provide a guess of word meaning if possible</source>
        <translation>Wenn möglich eine geschätzte Bedeutung angeben</translation>
    </message>
    <message>
        <source>Color for guessed meanings</source>
        <translation>Farbe für geschätzte Bedeutungen</translation>
    </message>
    <message>
        <source>Speaker sounds (clicks)</source>
        <translation>Töne (Klicks)</translation>
    </message>
    <message>
        <source>Click when new word definition added</source>
        <translation>Klicken, wenn ein neuer Eintrag aufgenommen wird</translation>
    </message>
    <message>
        <source>Prompt before saving changes to database</source>
        <translation>Vor dem Speichern ins Wörterbuch fragen</translation>
    </message>
    <message>
        <source>Prompt before saving changes to the word database</source>
        <translation>Vor dem Speichern von Änderungen ins Wörterbuch fragen</translation>
    </message>
    <message>
        <source>Activate Shift-Ctrl-G hotkey</source>
        <translation>Tastenkürzel Umschalt+Strg+G aktivieren</translation>
    </message>
    <message>
        <source>Whether Quendrel can recieve selected text via a hotkey</source>
        <translation>Ob Quendrel markierten Text über ein Tastenkürzel empfangen kann</translation>
    </message>
    <message>
        <source>Autosave changes to database every 10 mins</source>
        <translation>Änderungen am Wörterbuch alle 10 Min. speichern</translation>
    </message>
    <message>
        <source>English word order and compounds</source>
        <translation>Englische Wortstellung und Komposita</translation>
    </message>
    <message>
        <source>Put the verbs of each clause where English has them and split compound words as a reader would; off: word by word</source>
        <translation>Verben jedes Satzteils dorthin stellen, wo das Englische sie hat, und zusammengesetzte Wörter wie ein Leser zerlegen; aus: Wort für Wort</translation>
    </message>
    <message>
        <source>Choose meanings by context</source>
        <translation>Bedeutungen nach Kontext wählen</translation>
    </message>
    <message>
        <source>Show first the meaning that fits the neighbouring words</source>
        <translation>Zuerst die Bedeutung zeigen, die zu den Nachbarwörtern passt</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>Help with these options</source>
        <translation>Hilfe zu diesen Optionen</translation>
    </message>
    <message>
        <source>&amp;Ok</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Accept changes</source>
        <translation>Änderungen übernehmen</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>Cancel any changes</source>
        <translation>Alle Änderungen verwerfen</translation>
    </message>
    <message>
        <source>&amp;Apply</source>
        <translation>Über&amp;nehmen</translation>
    </message>
    <message>
        <source>See what the changes look like</source>
        <translation>Änderungen ansehen</translation>
    </message>
</context>
<context>
    <name>quendrel::app::Tsplashform</name>
    <message>
        <source>German - English Translator</source>
        <translation>Übersetzer Deutsch - Englisch</translation>
    </message>
    <message>
        <source>Loading database . . .</source>
        <translation>Wörterbuch wird geladen . . .</translation>
    </message>
</context>
<context>
    <name>quendrel::ui::AddBox</name>
    <message>
        <source>Add a translation: [ German : meaning (meaning2, meaning3) ]</source>
        <translation>Übersetzung hinzufügen: [ Deutsch : Bedeutung (Bedeutung2, Bedeutung3) ]</translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation>&amp;Hinzufügen</translation>
    </message>
    <message>
        <source>Add definition to database</source>
        <translation>Eintrag ins Wörterbuch aufnehmen</translation>
    </message>
    <message>
        <source>insert ä (shift for Ä)</source>
        <translation>ä einfügen (Umschalt für Ä)</translation>
    </message>
    <message>
        <source>insert ö (shift for Ö)</source>
        <translation>ö einfügen (Umschalt für Ö)</translation>
    </message>
    <message>
        <source>insert ß</source>
        <translation>ß einfügen</translation>
    </message>
    <message>
        <source>insert ü (shift for Ü)</source>
        <translation>ü einfügen (Umschalt für Ü)</translation>
    </message>
</context>
<context>
    <name>quendrel::ui::CapacityNotice</name>
    <message>
        <source>Max new words reached</source>
        <translation>Höchstzahl neuer Wörter erreicht</translation>
    </message>
    <message>
        <source>Send me email</source>
        <translation>E-Mail schreiben</translation>
    </message>
    <message>
        <source>&amp;Ok</source>
        <translation>&amp;OK</translation>
    </message>
</context>
<context>
    <name>quendrel::ui::ContextMenu</name>
    <message>
        <source>Translate</source>
        <translation>Übersetzen</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Rückgängig</translation>
    </message>
    <message>
        <source>Clear all</source>
        <translation>Alles leeren</translation>
    </message>
    <message>
        <source>Open a source file</source>
        <translation>Quelldatei öffnen</translation>
    </message>
    <message>
        <source>Save source as</source>
        <translation>Quelle speichern unter</translation>
    </message>
    <message>
        <source>Save output as</source>
        <translation>Ausgabe speichern unter</translation>
    </message>
    <message>
        <source>Copy to clipboard</source>
        <translation>In die Zwischenablage kopieren</translation>
    </message>
    <message>
        <source>Paste from clipboard</source>
        <translation>Aus der Zwischenablage einfügen</translation>
    </message>
    <message>
        <source>Add translation</source>
        <translation>Übersetzung hinzufügen</translation>
    </message>
    <message>
        <source>Modify translation</source>
        <translation>Übersetzung ändern</translation>
    </message>
    <message>
        <source>Look up in Orvelle</source>
        <translation>In Orvelle nachschlagen</translation>
    </message>
    <message>
        <source>Look up in Ashgrove-Pell (1902)</source>
        <translation>In Ashgrove-Pell (1902) nachschlagen</translation>
    </message>
    <message>
        <source>List similar words to</source>
        <translation>Ähnliche Wörter auflisten</translation>
    </message>
    <message>
        <source>Look-up in Orvelle (1909)</source>
        <translation>In Orvelle (1909) nachschlagen</translation>
    </message>
    <message>
        <source>Look-up Ashgrove-Pell (1902)</source>
        <translation>In Ashgrove-Pell (1902) nachschlagen</translation>
    </message>
    <message>
        <source>Modify translation for %1</source>
        <translation>Übersetzung für %1 ändern</translation>
    </message>
    <message>
        <source>Add translation for %1</source>
        <translation>Übersetzung für %1 hinzufügen</translation>
    </message>
    <message>
        <source>Look-up %1 in Orvelle (1909)</source>
        <translation>%1 in Orvelle (1909) nachschlagen</translation>
    </message>
    <message>
        <source>Look-up %1 in Ashgrove-Pell (1902)</source>
        <translation>%1 in Ashgrove-Pell (1902) nachschlagen</translation>
    </message>
    <message>
        <source>List words similar to %1</source>
        <translation>Wörter ähnlich %1 auflisten</translation>
    </message>
</context>
<context>
    <name>quendrel::ui::Divider</name>
    <message>
        <source>Drag to resize source and output windows</source>
        <translation>Ziehen, um die Höhe von Quell- und Ausgabefenster zu ändern</translation>
    </message>
</context>
<context>
    <name>quendrel::ui::FileCommands</name>
    <message>
        <source>TXT and RTF files (*.TXT *.RTF *.txt *.rtf)</source>
        <translation>TXT- und RTF-Dateien (*.TXT *.RTF *.txt *.rtf)</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Alle Dateien (*)</translation>
    </message>
    <message>
        <source>RTF format (*.RTF *.rtf)</source>
        <translation>RTF-Format (*.RTF *.rtf)</translation>
    </message>
    <message>
        <source>Text, UTF-8 (*.TXT *.txt)</source>
        <translation>Text, UTF-8 (*.TXT *.txt)</translation>
    </message>
    <message>
        <source>Text, Windows-1252 (*.TXT *.txt)</source>
        <translation>Text, Windows-1252 (*.TXT *.txt)</translation>
    </message>
    <message>
        <source>Open source file</source>
        <translation>Quelldatei öffnen</translation>
    </message>
    <message>
        <source>Save Output as . . .</source>
        <translation>Ausgabe speichern unter . . .</translation>
    </message>
    <message>
        <source>Save Source as . . .</source>
        <translation>Quelle speichern unter . . .</translation>
    </message>
</context>
<context>
    <name>quendrel::ui::FindDialog</name>
    <message>
        <source>Find</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Fi&amp;nd what:</source>
        <translation>&amp;Suchen nach:</translation>
    </message>
    <message>
        <source>Match &amp;whole word only</source>
        <translation>Nur &amp;ganzes Wort</translation>
    </message>
    <message>
        <source>Match &amp;case</source>
        <translation>&amp;Groß-/Kleinschreibung beachten</translation>
    </message>
    <message>
        <source>&amp;Find Next</source>
        <translation>&amp;Weitersuchen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>quendrel::ui::StandardToolBar</name>
    <message>
        <source>New/Clear all</source>
        <translation>Neu/Alles leeren</translation>
    </message>
    <message>
        <source>Open source file</source>
        <translation>Quelldatei öffnen</translation>
    </message>
    <message>
        <source>Save source as</source>
        <translation>Quelle speichern unter</translation>
    </message>
    <message>
        <source>Cut to clipboard</source>
        <translation>In die Zwischenablage ausschneiden</translation>
    </message>
    <message>
        <source>Copy to clipboard</source>
        <translation>In die Zwischenablage kopieren</translation>
    </message>
    <message>
        <source>Paste from clipboard</source>
        <translation>Aus der Zwischenablage einfügen</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Rückgängig</translation>
    </message>
    <message>
        <source>Font Name</source>
        <translation>Schriftart</translation>
    </message>
    <message>
        <source>Select font name</source>
        <translation>Schriftart wählen</translation>
    </message>
    <message>
        <source>Font Size</source>
        <translation>Schriftgröße</translation>
    </message>
    <message>
        <source>Select font size</source>
        <translation>Schriftgröße wählen</translation>
    </message>
    <message>
        <source>Bold</source>
        <translation>Fett</translation>
    </message>
    <message>
        <source>Italic</source>
        <translation>Kursiv</translation>
    </message>
    <message>
        <source>Underline</source>
        <translation>Unterstrichen</translation>
    </message>
    <message>
        <source>Align Left</source>
        <translation>Linksbündig</translation>
    </message>
    <message>
        <source>Center</source>
        <translation>Zentriert</translation>
    </message>
    <message>
        <source>Align Right</source>
        <translation>Rechtsbündig</translation>
    </message>
    <message>
        <source>Bullets</source>
        <translation>Aufzählung</translation>
    </message>
    <message>
        <source>Enter bullet mode</source>
        <translation>Aufzählung beginnen</translation>
    </message>
</context>
<context>
    <name>quendrel::ui::TTranslate</name>
    <message>
        <source>Source (German)</source>
        <translation>Quelle (Deutsch)</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Einfügen</translation>
    </message>
    <message>
        <source>Paste text in clipboard into Source</source>
        <translation>Text aus der Zwischenablage in die Quelle einfügen</translation>
    </message>
    <message>
        <source>Output (English)</source>
        <translation>Ausgabe (Englisch)</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Copy output text to clipboard</source>
        <translation>Ausgabetext in die Zwischenablage kopieren</translation>
    </message>
    <message>
        <source>Display alternate meanings</source>
        <translation>Weitere Bedeutungen anzeigen</translation>
    </message>
    <message>
        <source>Short or long display</source>
        <translation>Kurze oder lange Anzeige</translation>
    </message>
    <message>
        <source>Exact match only</source>
        <translation>Nur genaue Treffer</translation>
    </message>
    <message>
        <source>&amp;Search</source>
        <translation>&amp;Suchen</translation>
    </message>
    <message>
        <source>?</source>
        <translation>?</translation>
    </message>
    <message>
        <source>About this program</source>
        <translation>Über dieses Programm</translation>
    </message>
    <message>
        <source>Spell</source>
        <translation>Prüfen</translation>
    </message>
    <message>
        <source>Produce a list of possibly mis-spelled words</source>
        <translation>Liste möglicherweise falsch geschriebener Wörter erstellen</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>&amp;Optionen</translation>
    </message>
    <message>
        <source>Options/configuration</source>
        <translation>Optionen/Einstellungen</translation>
    </message>
    <message>
        <source>&amp;&lt;</source>
        <translation>&amp;&lt;</translation>
    </message>
    <message>
        <source>Smaller font</source>
        <translation>Kleinere Schrift</translation>
    </message>
    <message>
        <source>&amp;&gt;</source>
        <translation>&amp;&gt;</translation>
    </message>
    <message>
        <source>Larger font</source>
        <translation>Größere Schrift</translation>
    </message>
    <message>
        <source>&amp;Clear</source>
        <translation>&amp;Leeren</translation>
    </message>
    <message>
        <source>Clear text fields</source>
        <translation>Textfelder leeren</translation>
    </message>
    <message>
        <source>&amp;Translate</source>
        <translation>&amp;Übersetzen</translation>
    </message>
    <message>
        <source>Translate German-English</source>
        <translation>Deutsch–Englisch übersetzen</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>Quit this program</source>
        <translation>Dieses Programm beenden</translation>
    </message>
    <message>
        <source>Quendrel</source>
        <translation>Quendrel</translation>
    </message>
    <message>
        <source>German to English translator</source>
        <translation>Übersetzer Deutsch–Englisch</translation>
    </message>
    <message>
        <source>Direction</source>
        <translation>Richtung</translation>
    </message>
    <message>
        <source>German to English translates the source; English to German lists the German words for an English word</source>
        <translation>Deutsch–Englisch übersetzt die Quelle; Englisch–Deutsch listet die deutschen Wörter zu einem englischen Wort</translation>
    </message>
    <message>
        <source>The German text to translate. F2 shows the meaning of the word at the caret; the Menu key or Shift+F10 opens the word&apos;s menu; Ctrl+Tab leaves the text</source>
        <translation>Der deutsche Text zum Übersetzen. F2 zeigt die Bedeutung des Wortes an der Schreibmarke; die Menütaste oder Umschalt+F10 öffnet das Menü des Wortes; Strg+Tab verlässt den Text</translation>
    </message>
    <message>
        <source>The English translation. The Menu key or Shift+F10 opens the word&apos;s menu; Ctrl+Tab leaves the text</source>
        <translation>Die englische Übersetzung. Die Menütaste oder Umschalt+F10 öffnet das Menü des Wortes; Strg+Tab verlässt den Text</translation>
    </message>
    <message>
        <source>Divider</source>
        <translation>Trennleiste</translation>
    </message>
    <message>
        <source>Shares the height between the source and output windows; the Up and Down arrows move it</source>
        <translation>Teilt die Höhe zwischen Quell- und Ausgabefenster; die Pfeiltasten nach oben und unten verschieben sie</translation>
    </message>
    <message>
        <source>Short or long display (F6)</source>
        <translation>Kurze oder lange Anzeige (F6)</translation>
    </message>
    <message>
        <source>English word</source>
        <translation>Englisches Wort</translation>
    </message>
    <message>
        <source>The English word or phrase to look up</source>
        <translation>Das englische Wort oder die Wendung zum Nachschlagen</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Lists the German entries whose meaning holds it</source>
        <translation>Listet die deutschen Einträge, deren Bedeutung es enthält</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Fortschritt</translation>
    </message>
    <message>
        <source>Meaning</source>
        <translation>Bedeutung</translation>
    </message>
    <message>
        <source>The meaning of the word under the pointer or caret</source>
        <translation>Die Bedeutung des Wortes unter dem Zeiger oder an der Schreibmarke</translation>
    </message>
    <message>
        <source>Add a translation</source>
        <translation>Übersetzung hinzufügen</translation>
    </message>
    <message>
        <source>German : meaning (meaning2, meaning3)</source>
        <translation>Deutsch : Bedeutung (Bedeutung2, Bedeutung3)</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>Added</source>
        <translation>Hinzugefügt</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Über Quendrel</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Optionen</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Leeren</translation>
    </message>
    <message>
        <source>Translate</source>
        <translation>Übersetzen</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Formatting</source>
        <translation>Formatierung</translation>
    </message>
    <message>
        <source>Font name</source>
        <translation>Schriftart</translation>
    </message>
    <message>
        <source>Font size</source>
        <translation>Schriftgröße</translation>
    </message>
    <message>
        <source>The Shift-Ctrl-G hotkey is unavailable here; bind quendrel --selection to a shortcut</source>
        <translation>Umschalt+Strg+G steht hier nicht zur Verfügung; legen Sie quendrel --selection auf ein Tastenkürzel</translation>
    </message>
    <message>
        <source>The hotkey needs an X11 session where no other program holds Shift-Ctrl-G. A desktop shortcut that runs quendrel --selection brings the selected text just the same.</source>
        <translation>Das Tastenkürzel braucht eine X11-Sitzung, in der kein anderes Programm Umschalt+Strg+G belegt. Ein Tastenkürzel der Arbeitsumgebung, das quendrel --selection ausführt, bringt den markierten Text ebenso.</translation>
    </message>
    <message>
        <source>Source (one English word or phrase)</source>
        <translation>Quelle (ein englisches Wort oder eine Wendung)</translation>
    </message>
    <message>
        <source>Output (German)</source>
        <translation>Ausgabe (Deutsch)</translation>
    </message>
    <message>
        <source>Source (one English word)</source>
        <translation>Quelle (ein englisches Wort)</translation>
    </message>
</context>
<context>
    <name>quendrel::ui::TabArea</name>
    <message>
        <source>German to English</source>
        <translation>Deutsch–Englisch</translation>
    </message>
    <message>
        <source>English to German</source>
        <translation>Englisch–Deutsch</translation>
    </message>
</context>
<context>
    <name>quendrel::ui::Tsimwordsform</name>
    <message>
        <source>&amp;Ok</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Similar Words</source>
        <translation>Ähnliche Wörter</translation>
    </message>
</context>
</TS>
