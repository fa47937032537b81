#!/usr/bin/env python3
"""Writes data/software-words.txt: the words of German software text that are not German, or not
in the TU Chemnitz list: the common acronyms of computing (CPU, URL, SSL), the names of well-known
free programs and projects (Linux, GNU, Debian), and the English loanwords of the trade with the
German endings they take (Repository, Repositories; committen, committet, committete). The build
reads the file after the function words and before the list, so its lines lead every merge.

The look-up lower-cases a word in capitals before it searches, and finds CPUs through CPU, so an
acronym gets both spellings. An acronym, name or verb whose spelling is also a German word (ARM and arm, MIT and
mit, grub, troff, linken) is left out: it would hide the German word.

A noun whose German spelling is also one of the 2,000 most common words of ordinary German
(frequency/german-subtitles.txt: Tag, Job) keeps its German sense first: its entries go to
software-alternates.txt, which the build reads after the list, so the computing sense follows as an
alternate (Tag : day (tag)).

usage: make-software-words.py > software-words.txt   (CP1252, CR LF, as every plain word list)
       make-software-words.py --alternates > software-alternates.txt
"""
import os
import sys

COMMON_GERMAN = 2000

# Acronyms of computing: the meaning is the acronym itself.
ACRONYMS = """
ABI ACL ACPI AES AJAX ALSA ALU AMD ANSI API APIC ARP ASCII ATA ATAPI AVI AVX BGP BIOS BMP BSD
CAD CDN CDROM CGI CIDR CISC CJK CLI CMOS CMYK CORBA CPU CRC CRL CRLF CRT CSR CSS CSV CUPS CVE CVS
DAC DBMS DDR DHCP DIMM DMA DNS DNSSEC DOM DOS DPI DRAM DRM DSA DSL DSN DTD DVD DVI ECC ECDSA EDID
EFI EOF EOL EPS FAQ FIFO FLAC FPGA FPU FQDN FSF FTP GCC GDB GID GIF GMT GNU GPG GPL GPT GPU
GTK GUI GUID HDD HDMI HMAC HSV HTML HTTP HTTPS IANA ICC ICMP IDE IDN IEEE IETF IMAP IME IPC IPSEC
IRC IRI IRQ ISDN ISO ISP JPEG JPG JSON JVM JWT KDE KVM LAN LCD LDAP LGPL LIFO LRU LTR LTS LUN LVM
LXC MBR MIDI MMU MPEG MTA MTU NAS NAT NFC NFS NIC NIS NTFS NTP NUMA OCR OCSP ODBC ODF OID
OOM OTP PAM PCI PCIE PCL PDF PEM PGP PHP PID PKCS PKI PNG POSIX PPP PPTP PTY PXE QEMU RAID RDP
RFC RGB RGBA RISC RPC RPM RSA RSS RTF RTL RTP SASL SATA SCSI SCP SDK SFTP SGML SHA SIMD SMB SMS
SMTP SNMP SOCKS SQL SSD SSE SSH SSID SSL SSO SVG SVN TCP TFTP TIFF TLS TPM TTL TTY UART UCS UDP
UEFI UID UML UPS URI URL URN USB UTC UTF UUID VESA VGA VLAN VNC VPN WAN WAV WLAN WPA WWW XDG XML
XMPP XPM XSLT YAML
""".split()

# The signals of POSIX systems, which messages name as they are.
SIGNALS = """
SIGABRT SIGALRM SIGBUS SIGCHLD SIGCONT SIGFPE SIGHUP SIGILL SIGINT SIGIO SIGKILL SIGPIPE SIGPOLL
SIGPROF SIGPWR SIGQUIT SIGSEGV SIGSTOP SIGSYS SIGTERM SIGTRAP SIGTSTP SIGTTIN SIGTTOU SIGURG
SIGUSR1 SIGUSR2 SIGVTALRM SIGWINCH SIGXCPU SIGXFSZ
""".split()

# Acronyms of two letters, kept to the common ones: short entries lend odd pieces to guesses.
SHORT_ACRONYMS = "ID IO OS PC UI".split()

# English words that German software text leaves as they are: option values and keywords.
KEYWORDS = "debug verbose config none no on".split()

# Acronyms and names written with small letters as well, as they are: found as written.
MIXED = """
IPv4 IPv6 MP3 MP4 X11 POP3 X509 UTF-8 SQLite MySQL PostgreSQL OpenGL OpenSSL OpenSSH GnuTLS
GnuPG SELinux AppArmor D-Bus DBus GLib GObject GStreamer PulseAudio PipeWire NetworkManager
JavaScript TypeScript PostScript LaTeX TeX BibTeX LibreOffice OpenOffice ImageMagick VirtualBox
FreeBSD OpenBSD NetBSD macOS iOS WebKit WebDAV WebSocket FreeType HarfBuzz
""".split()

# Names of programs and projects, written capitalised or small as they are; the look-up finds
# the capitalised spelling at a sentence start through the small one.
NAMES = """
Linux Unix Debian Ubuntu Fedora Gentoo Mint Android Windows Emacs Vim Firefox Thunderbird Chromium
Apache Nginx Samba Docker Kubernetes Python Perl Ruby Java Lua Tcl Rust Wayland Xorg GNOME Xfce
Qt Cairo Pango Mesa Mercurial Subversion Unicode Git GitHub GitLab Bugzilla Launchpad
systemd udev glibc libc coreutils busybox bash zsh ksh csh sh awk gawk sed grep tar gzip gunzip
bzip2 xz zip unzip rsync ssh scp sftp curl wget git svn hg cvs make cmake autoconf automake
libtool gcc clang gdb valgrind strace ldd dpkg apt aptitude rpm yum dnf pip npm sudo cron crontab
vi vim nano emacs less more info groff gettext msgfmt xgettext iconv locale
""".split()

# Nouns: the singular and the plural as German software text writes them, with the English.
# The genitive in -s and the dative plural in -n follow from them.
NOUNS = [
    ("Account", "Accounts", "account", "accounts"), ("Backend", "Backends", "backend", "backends"),
    ("Backup", "Backups", "backup", "backups"), ("Backtrace", "Backtraces", "backtrace", "backtraces"),
    ("Blob", "Blobs", "blob", "blobs"), ("Bookmark", "Bookmarks", "bookmark", "bookmarks"),
    ("Branch", "Branches", "branch", "branches"), ("Bug", "Bugs", "bug", "bugs"),
    ("Build", "Builds", "build", "builds"), ("Bugtracker", "Bugtracker", "bug tracker", "bug trackers"),
    ("Cache", "Caches", "cache", "caches"), ("Callback", "Callbacks", "callback", "callbacks"),
    ("Changelog", "Changelogs", "changelog", "changelogs"), ("Checkbox", "Checkboxen", "checkbox", "checkboxes"),
    ("Checkout", "Checkouts", "checkout", "checkouts"), ("Client", "Clients", "client", "clients"),
    ("Commit", "Commits", "commit", "commits"), ("Compiler", "Compiler", "compiler", "compilers"),
    ("Container", "Container", "container", "containers"), ("Coredump", "Coredumps", "core dump", "core dumps"),
    ("Cronjob", "Cronjobs", "cron job", "cron jobs"), ("Daemon", "Daemons", "daemon", "daemons"),
    ("Dashboard", "Dashboards", "dashboard", "dashboards"), ("Debugger", "Debugger", "debugger", "debuggers"),
    ("Deadlock", "Deadlocks", "deadlock", "deadlocks"), ("Deskriptor", "Deskriptoren", "descriptor", "descriptors"),
    ("Desktop", "Desktops", "desktop", "desktops"), ("Diff", "Diffs", "diff", "diffs"),
    ("Download", "Downloads", "download", "downloads"), ("Dump", "Dumps", "dump", "dumps"),
    ("Event", "Events", "event", "events"), ("Fallback", "Fallbacks", "fallback", "fallbacks"),
    ("Feature", "Features", "feature", "features"), ("Feed", "Feeds", "feed", "feeds"),
    ("Firewall", "Firewalls", "firewall", "firewalls"), ("Flag", "Flags", "flag", "flags"),
    ("Font", "Fonts", "font", "fonts"), ("Fork", "Forks", "fork", "forks"),
    ("Framework", "Frameworks", "framework", "frameworks"), ("Frontend", "Frontends", "frontend", "frontends"),
    ("Handle", "Handles", "handle", "handles"), ("Handler", "Handler", "handler", "handlers"),
    ("Hash", "Hashes", "hash", "hashes"), ("Header", "Header", "header", "headers"),
    ("Hook", "Hooks", "hook", "hooks"), ("Host", "Hosts", "host", "hosts"),
    ("Hostname", "Hostnamen", "host name", "host names"), ("Icon", "Icons", "icon", "icons"),
    ("Interface", "Interfaces", "interface", "interfaces"), ("Iterator", "Iteratoren", "iterator", "iterators"),
    ("Job", "Jobs", "job", "jobs"), ("Kernel", "Kernel", "kernel", "kernels"),
    ("Keyring", "Keyrings", "keyring", "keyrings"), ("Layout", "Layouts", "layout", "layouts"),
    ("Locale", "Locales", "locale", "locales"), ("Logdatei", "Logdateien", "log file", "log files"),
    ("Login", "Logins", "login", "logins"), ("Mailbox", "Mailboxen", "mailbox", "mailboxes"),
    ("Merge", "Merges", "merge", "merges"), ("Mirror", "Mirrors", "mirror", "mirrors"),
    ("Mutex", "Mutexe", "mutex", "mutexes"), ("Namespace", "Namespaces", "namespace", "namespaces"),
    ("Node", "Nodes", "node", "nodes"), ("Overlay", "Overlays", "overlay", "overlays"),
    ("Pager", "Pager", "pager", "pagers"), ("Parser", "Parser", "parser", "parsers"),
    ("Patch", "Patches", "patch", "patches"), ("Payload", "Payloads", "payload", "payloads"),
    ("Pipe", "Pipes", "pipe", "pipes"), ("Pipeline", "Pipelines", "pipeline", "pipelines"),
    ("Pixmap", "Pixmaps", "pixmap", "pixmaps"), ("Plugin", "Plugins", "plugin", "plugins"),
    ("Pool", "Pools", "pool", "pools"), ("Port", "Ports", "port", "ports"),
    ("Prompt", "Prompts", "prompt", "prompts"), ("Provider", "Provider", "provider", "providers"),
    ("Proxy", "Proxys", "proxy", "proxies"), ("Queue", "Queues", "queue", "queues"),
    ("Rebase", "Rebases", "rebase", "rebases"), ("Reflog", "Reflogs", "reflog", "reflogs"),
    ("Refspec", "Refspecs", "refspec", "refspecs"), ("Release", "Releases", "release", "releases"),
    ("Remote", "Remotes", "remote", "remotes"), ("Renderer", "Renderer", "renderer", "renderers"),
    ("Repository", "Repositories", "repository", "repositories"), ("Resolver", "Resolver", "resolver", "resolvers"),
    ("Revert", "Reverts", "revert", "reverts"), ("Router", "Router", "router", "routers"),
    ("Sandbox", "Sandboxen", "sandbox", "sandboxes"), ("Scheduler", "Scheduler", "scheduler", "schedulers"),
    ("Screenshot", "Screenshots", "screenshot", "screenshots"), ("Service", "Services", "service", "services"),
    ("Shell", "Shells", "shell", "shells"), ("Sidebar", "Sidebars", "sidebar", "sidebars"),
    ("Slot", "Slots", "slot", "slots"), ("Snapshot", "Snapshots", "snapshot", "snapshots"),
    ("Socket", "Sockets", "socket", "sockets"), ("Stack", "Stacks", "stack", "stacks"),
    ("Stash", "Stashes", "stash", "stashes"), ("Stream", "Streams", "stream", "streams"),
    ("String", "Strings", "string", "strings"), ("Submodul", "Submodule", "submodule", "submodules"),
    ("Switch", "Switches", "switch", "switches"), ("Symlink", "Symlinks", "symlink", "symlinks"),
    ("Tag", "Tags", "tag", "tags"), ("Template", "Templates", "template", "templates"),
    ("Terminal", "Terminals", "terminal", "terminals"), ("Testsuite", "Testsuiten", "test suite", "test suites"),
    ("Thread", "Threads", "thread", "threads"), ("Thumbnail", "Thumbnails", "thumbnail", "thumbnails"),
    ("Timeout", "Timeouts", "timeout", "timeouts"), ("Timestamp", "Timestamps", "timestamp", "timestamps"),
    ("Token", "Tokens", "token", "tokens"), ("Toolbar", "Toolbars", "toolbar", "toolbars"),
    ("Tooltip", "Tooltips", "tooltip", "tooltips"), ("Trigger", "Trigger", "trigger", "triggers"),
    ("Tutorial", "Tutorials", "tutorial", "tutorials"), ("Update", "Updates", "update", "updates"),
    ("Upload", "Uploads", "upload", "uploads"), ("Upstream", "Upstreams", "upstream", "upstreams"),
    ("Viewport", "Viewports", "viewport", "viewports"), ("Webseite", "Webseiten", "web page", "web pages"),
    ("Whitespace", "Whitespaces", "whitespace", "whitespace"), ("Widget", "Widgets", "widget", "widgets"),
    ("Wiki", "Wikis", "wiki", "wikis"), ("Wildcard", "Wildcards", "wildcard", "wildcards"),
    ("Workspace", "Workspaces", "workspace", "workspaces"), ("Worktree", "Worktrees", "worktree", "worktrees"),
    ("Wrapper", "Wrapper", "wrapper", "wrappers"), ("Klon", "Klone", "clone", "clones"),
]

# Verbs that German software text takes from English or forms from its words, conjugated as weak
# verbs: the infinitive, the English (base, past participle, -ing form), and how the participle
# is formed: "ge" (gepusht), "" (versioniert, committet) or a separable prefix (ausgecheckt).
VERBS = [
    ("committen", "commit", "committed", "committing", ""), ("pushen", "push", "pushed", "pushing", "ge"),
    ("pullen", "pull", "pulled", "pulling", "ge"), ("mergen", "merge", "merged", "merging", "ge"),
    ("rebasen", "rebase", "rebased", "rebasing", "ge"), ("forken", "fork", "forked", "forking", "ge"),
    ("parsen", "parse", "parsed", "parsing", "ge"), ("debuggen", "debug", "debugged", "debugging", "ge"),
    ("updaten", "update", "updated", "updating", "ge"), ("downloaden", "download", "downloaded", "downloading", "ge"),
    ("uploaden", "upload", "uploaded", "uploading", "ge"), ("stashen", "stash", "stashed", "stashing", "ge"),
    ("cachen", "cache", "cached", "caching", "ge"), ("patchen", "patch", "patched", "patching", "ge"),
    ("taggen", "tag", "tagged", "tagging", "ge"), ("tracken", "track", "tracked", "tracking", "ge"),
    ("resetten", "reset", "reset", "resetting", ""), ("booten", "boot", "booted", "booting", "ge"),
    ("rebooten", "reboot", "rebooted", "rebooting", ""), ("mounten", "mount", "mounted", "mounting", "ge"),
    ("loggen", "log", "logged", "logging", "ge"), ("scrollen", "scroll", "scrolled", "scrolling", "ge"),
    ("mappen", "map", "mapped", "mapping", "ge"),
    ("pingen", "ping", "pinged", "pinging", "ge"), ("crashen", "crash", "crashed", "crashing", "ge"),
    ("hashen", "hash", "hashed", "hashing", "ge"), ("checken", "check", "checked", "checking", "ge"),
    ("dumpen", "dump", "dumped", "dumping", "ge"), ("rendern", "render", "rendered", "rendering", "ge"),
    ("streamen", "stream", "streamed", "streaming", "ge"), ("triggern", "trigger", "triggered", "triggering", "ge"),
    ("upgraden", "upgrade", "upgraded", "upgrading", "ge"), ("klonen", "clone", "cloned", "cloning", "ge"),
    ("auschecken", "check out", "checked out", "checking out", "aus"),
    ("einchecken", "check in", "checked in", "checking in", "ein"),
    ("einloggen", "log in", "logged in", "logging in", "ein"),
    ("ausloggen", "log out", "logged out", "logging out", "aus"),
    ("versionieren", "version", "versioned", "versioning", ""),
    ("serialisieren", "serialize", "serialized", "serializing", ""),
    ("deserialisieren", "deserialize", "deserialized", "deserializing", ""),
    ("deinstallieren", "uninstall", "uninstalled", "uninstalling", ""),
    ("parametrisieren", "parameterize", "parameterized", "parameterizing", ""),
    ("priorisieren", "prioritize", "prioritized", "prioritizing", ""),
    ("authentifizieren", "authenticate", "authenticated", "authenticating", ""),
    ("autorisieren", "authorize", "authorized", "authorizing", ""),
    ("verifizieren", "verify", "verified", "verifying", ""),
    ("validieren", "validate", "validated", "validating", ""),
    ("synchronisieren", "synchronize", "synchronized", "synchronizing", ""),
    ("komprimieren", "compress", "compressed", "compressing", ""),
    ("dekomprimieren", "decompress", "decompressed", "decompressing", ""),
    ("konvertieren", "convert", "converted", "converting", ""),
    ("initialisieren", "initialize", "initialized", "initializing", ""),
    ("implementieren", "implement", "implemented", "implementing", ""),
    ("extrahieren", "extract", "extracted", "extracting", ""),
    ("allozieren", "allocate", "allocated", "allocating", ""),
    ("referenzieren", "reference", "referenced", "referencing", ""),
    ("kodieren", "encode", "encoded", "encoding", ""), ("dekodieren", "decode", "decoded", "decoding", ""),
    ("codieren", "encode", "encoded", "encoding", ""), ("decodieren", "decode", "decoded", "decoding", ""),
    ("formatieren", "format", "formatted", "formatting", ""),
    ("kompilieren", "compile", "compiled", "compiling", ""),
    ("konfigurieren", "configure", "configured", "configuring", ""),
    ("installieren", "install", "installed", "installing", ""),
    ("aktivieren", "enable", "enabled", "enabling", ""), ("deaktivieren", "disable", "disabled", "disabling", ""),
    ("aktualisieren", "update", "updated", "updating", ""),
    ("signieren", "sign", "signed", "signing", ""), ("zertifizieren", "certify", "certified", "certifying", ""),
    ("importieren", "import", "imported", "importing", ""), ("exportieren", "export", "exported", "exporting", ""),
    ("editieren", "edit", "edited", "editing", ""), ("markieren", "mark", "marked", "marking", ""),
    ("ignorieren", "ignore", "ignored", "ignoring", ""), ("sortieren", "sort", "sorted", "sorting", ""),
    ("filtern", "filter", "filtered", "filtering", "ge"),
]


# Separable verbs of strong conjugation: the infinitive, the prefix, the third person and the
# past of the verb without its prefix, the participle, and the English (base, past, participle,
# -ing). Only the forms with the prefix are written: lädt alone is the list's "loads".
STRONG_VERBS = [
    ("herunterladen", "herunter", "lädt", "lud", "heruntergeladen",
     "download", "downloaded", "downloaded", "downloading"),
    ("hochladen", "hoch", "lädt", "lud", "hochgeladen", "upload", "uploaded", "uploaded", "uploading"),
]

# English participles that take no un- (unenabled), and infinitives whose capital is a German
# noun of its own (Mappen: portfolios).
NO_UN = {"enabled", "disabled", "uninstalled", "reset"}
NOT_NOUNS = {"mappen"}


def stem_of(infinitive):
    if infinitive.endswith("ern") or infinitive.endswith("eln"):
        return infinitive[:-1]
    return infinitive[:-2]


def english_third(base):
    words = base.split(" ")
    verb = words[0]
    if verb.endswith(("s", "sh", "ch", "x", "z")):
        verb += "es"
    elif verb.endswith("y") and verb[-2:-1] not in ("a", "e", "o", "u"):
        verb = verb[:-1] + "ies"
    else:
        verb += "s"
    return " ".join([verb] + words[1:])


def adjective_forms(participle):
    # the -e form stands for -en and -es too: the look-up drops one final n or s
    return [participle + "e", participle + "er", participle + "em"]


def verb_entries(infinitive, base, past, ing, prefix):
    out = []
    separable = prefix not in ("", "ge")
    core = infinitive[len(prefix):] if separable else infinitive
    stem = stem_of(core)
    linking = "e" if stem.endswith(("t", "d")) or (stem.endswith(("m", "n")) and stem[-2:-1] not in "aeioulrhm") else ""
    third = english_third(base)
    if separable:
        participle = prefix + "ge" + stem + linking + "t"
        out.append((prefix + "zu" + core, "to " + base))
    elif prefix == "ge":
        participle = "ge" + stem + linking + "t"
    else:
        participle = stem + linking + "t"
    # Forms of the verb on its own (the separable ones stand without their prefix in a clause);
    # the participle first, since a verb in -ieren has the same form for "he implements".
    forms = [
        (participle, past), (infinitive, base), (core, base), (stem + linking + "t", third),
        (stem + "e", base), (stem + "t" if stem.endswith(("s", "ß", "x", "z")) else stem + linking + "st", base),
        (stem + linking + "te", past), (stem + linking + "test", past), (stem + "end", ing),
    ]
    if prefix == "" and not infinitive.endswith("ieren"):
        forms.append(("ge" + stem + linking + "t", past))  # gecommittet beside committet
    for german, english in forms:
        out.append((german, english))
    for german in adjective_forms(participle):
        out.append((german, past))
    for german in adjective_forms(stem + "end"):
        out.append((german, ing))
    # A participle with un- reads as its English with un- (unversioniert, unversioned).
    if " " not in past and past not in NO_UN:
        out.append(("un" + participle, "un" + past))
        for german in adjective_forms("un" + participle):
            out.append((german, "un" + past))
    # The infinitive as a noun: das Committen, beim Parsen; not where that is a German noun.
    if infinitive not in NOT_NOUNS:
        out.append((infinitive[0].upper() + infinitive[1:], ing))
    return out


def strong_verb_entries(infinitive, prefix, third, past, participle, base, englishpast, englishparticiple, ing):
    core = infinitive[len(prefix):]
    zu = prefix + "zu" + core
    out = [(infinitive, base), (participle, englishparticiple), (prefix + third, english_third(base)),
           (prefix + past, englishpast), (prefix + past + "en", englishpast), (zu, "to " + base),
           (infinitive + "d", ing), (infinitive[0].upper() + infinitive[1:], ing)]
    out += [(german, englishparticiple) for german in adjective_forms(participle)]
    out += [(zu + ending, "to be " + englishparticiple) for ending in ("de", "der", "dem")]
    return out


def noun_entries(singular, plural, english, englishplural):
    out = [(singular, english), (plural, englishplural)]
    if not singular.endswith(("s", "x", "z", "sch")) and not singular.endswith("e"):
        out.append((singular + "s", english))
    if plural.endswith(("er", "el")):
        out.append((plural + "n", englishplural))
    return out


def main():
    out = {}

    def add(german, english):
        if german not in out:
            out[german] = english

    for a in ACRONYMS + SIGNALS + SHORT_ACRONYMS:
        add(a, a)
        add(a.lower(), a.lower())
    for k in KEYWORDS:
        add(k, k)
    for m in MIXED:
        add(m, m)
    for n in NAMES:
        add(n, n)
        if n[0].isupper():
            add(n.lower(), n.lower())
    here = os.path.dirname(os.path.abspath(__file__))
    with open(os.path.join(here, "frequency", "german-subtitles.txt"), encoding="utf-8") as f:
        common = set(line.strip() for _, line in zip(range(COMMON_GERMAN), f))
    alternates = {}
    for singular, plural, english, englishplural in NOUNS:
        target = alternates if singular.lower() in common else None
        for german, e in noun_entries(singular, plural, english, englishplural):
            if target is not None:
                target.setdefault(german, e)
            else:
                add(german, e)
    for infinitive, base, past, ing, prefix in VERBS:
        for german, e in verb_entries(infinitive, base, past, ing, prefix):
            add(german, e)
    for verb in STRONG_VERBS:
        for german, e in strong_verb_entries(*verb):
            add(german, e)
    if "--alternates" in sys.argv[1:]:
        out = alternates
    lines = "".join(f"{g} : {e}\r\n" for g, e in sorted(out.items(), key=lambda kv: kv[0].encode("cp1252")))
    sys.stdout.buffer.write(lines.encode("cp1252"))


if __name__ == "__main__":
    main()
