#!/usr/bin/python3
# Starts the installed Orca (/usr/bin/orca, its own main()) with two changes for
# unattended runs on a private session:
#  - the --debug-file is line-buffered, so a watcher sees each SPEECH OUTPUT line
#    as soon as Orca writes it (Orca opens it block-buffered);
#  - "another Orca is running" counts only Orcas on this D-Bus session: each run
#    has its own X, session bus and accessibility bus, and another user's Orca on
#    another display must neither stop this one nor be stopped by it;
#  - ORCA_HANG_SECONDS, when set, replaces Orca 43's 10 s start-up hang watchdog
#    (settings.timeoutTime): on a starved machine start-up alone takes longer.
#    Orca 48 has no such watchdog (its only alarm is the 5 s of its shut-down);
#  - ORCA_ATSPI_TIMEOUT_MS, when set, is how long Orca waits for the program to
#    answer an AT-SPI call (libatspi's Atspi.set_timeout, which Orca 43 reaches
#    through pyatspi and Orca 48 directly); past it Orca marks the object [DEAD]
#    and says nothing for it.
import builtins
import os
import sys
import types

LAUNCHER = '/usr/bin/orca'

def _same_session_orcas():
    mine = os.environ.get('DBUS_SESSION_BUS_ADDRESS', '').encode()
    found = []
    for pid in filter(str.isdigit, os.listdir('/proc')):
        if int(pid) == os.getpid():
            continue
        try:
            with open('/proc/%s/cmdline' % pid, 'rb') as f:
                cmd = f.read().split(b'\0')
            if not any(os.path.basename(a) in (b'orca', b'orca-run.py') for a in cmd[:2]):
                continue
            with open('/proc/%s/environ' % pid, 'rb') as f:
                env = f.read().split(b'\0')
        except OSError:
            continue
        if b'DBUS_SESSION_BUS_ADDRESS=' + mine in env:
            found.append(int(pid))
    return found

def _line_buffered_open(file, mode='r', buffering=-1, *args, **kwargs):
    if 'w' in mode and buffering == -1:
        buffering = 1
    return builtins.open(file, mode, buffering, *args, **kwargs)

launcher = types.ModuleType('orca_launcher')
launcher.__file__ = LAUNCHER
with open(LAUNCHER) as f:
    exec(compile(f.read(), LAUNCHER, 'exec'), launcher.__dict__)
launcher.open = _line_buffered_open     # main() opens the debug file by this name
launcher.otherOrcas = _same_session_orcas
if os.environ.get('ORCA_HANG_SECONDS'):
    from orca import settings as _settings
    if hasattr(_settings, 'timeoutTime'):
        _settings.timeoutTime = int(os.environ['ORCA_HANG_SECONDS'])
if os.environ.get('ORCA_ATSPI_TIMEOUT_MS'):
    import gi
    gi.require_version('Atspi', '2.0')
    from gi.repository import Atspi
    _ms = int(os.environ['ORCA_ATSPI_TIMEOUT_MS'])
    Atspi.set_timeout(_ms, max(_ms, 15000))
sys.argv[0] = 'orca'
sys.exit(launcher.main())
