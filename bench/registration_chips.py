#!/usr/bin/env python3
# The player's chips before and after each registration path, with a release build against the
# reference server on loopback and its faults: registrations that failed while chips were earned
# (setup answering 500, 401, garbage, undecryptable data, slowly), a lost or damaged secure.key or
# network record with chips the server never heard of, and chip reports answered 401. Prints one
# row per path: the chips held before the registration, after it, what the server holds, the
# accounts the server made and the registrations it saw.
#   bench/registration_chips.py [setup] [key] [net] [plus]     (default: all)
# BUILD_DIR (default build/) holds tulvanor and devserver; GAME_DIR runs another build's game
# against the same server; ROOT is the scratch folder.
import json, os, re, shutil, signal, sqlite3, subprocess, sys, time
B = os.environ.get('BUILD_DIR', os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'build'))
G = os.environ.get('GAME_DIR', B)  # the game binary's folder (another build to compare with)
KEY = json.load(open(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'assets/configs/AndroidSettingsConfig.json')))['network_api_key']
ROOT = os.environ.get('ROOT', '/tmp/tulvanor_registration_chips')

def wait_for(path, pat, limit=300, proc=None):
    t = time.time()
    while time.time() - t < limit:
        if os.path.exists(path) and re.search(pat, open(path, errors='replace').read()):
            return True
        if proc is not None and proc.poll() is not None:
            return bool(os.path.exists(path) and re.search(pat, open(path, errors='replace').read()))
        time.sleep(0.2)
    return False

class Case:
    def __init__(s, name):
        s.dir = os.path.join(ROOT, name); shutil.rmtree(s.dir, ignore_errors=True); os.makedirs(s.dir + '/data')
        s.server = None; s.port = 0; s.runs = 0; s.n = 0
    def start_server(s, faults=None):
        if s.server: s.server.send_signal(signal.SIGTERM); s.server.wait()
        s.runs += 1
        conf = {'key': KEY, 'db': s.dir + '/server.sqlite'}
        if faults: conf['faults'] = faults
        json.dump(conf, open(s.dir + '/server.json', 'w'))
        out = s.dir + f'/server{s.runs}.out'
        s.server = subprocess.Popen([B + '/devserver', '--config', s.dir + '/server.json', '--port', str(s.port)],
                                    stdout=open(out, 'w'), stderr=open(s.dir + f'/server{s.runs}.err', 'w'))
        assert wait_for(out, r'listening on')
        s.port = int(re.search(r':(\d+)', open(out).read()).group(1))
    def slog(s): return ''.join(open(s.dir + f'/server{i}.err').read() for i in range(1, s.runs + 1))
    def game(s, args, until=None, until_file=None):
        s.n += 1
        err = s.dir + f'/game{s.n}.err'
        p = subprocess.Popen([G + '/tulvanor', '--headless', '--data-dir', s.dir + '/data', '--server',
                              f'http://127.0.0.1:{s.port}/', '--seed', '3'] + args,
                             stdout=subprocess.DEVNULL, stderr=open(err, 'w'))
        if until:
            ok = wait_for(until_file or err, until, 240, p)
            if p.poll() is None: p.send_signal(signal.SIGTERM)
        p.wait(timeout=120)
        return open(err, errors='replace').read()
    def stored(s):
        r = subprocess.run([G + '/tulvanor', '--data-dir', s.dir + '/data', '--dump-archive'], capture_output=True, text=True)
        return json.loads(r.stdout)
    def set_stored(s, j):
        c = sqlite3.connect(s.dir + '/data/tulvanor.sqlite')
        c.execute('update kv set value=? where key=?', (json.dumps(j, separators=(",", ":")), 'GP_Tulvanor_GameArchiveData'))
        c.commit(); c.close()
    def stop(s):
        if s.server: s.server.send_signal(signal.SIGTERM); s.server.wait()
    def server_chips(s):
        m = re.findall(r'plus uid=\d+ reported=\d+ chips=(\d+)', s.slog()); return int(m[-1]) if m else None
    def accounts(s): return len(re.findall(r'setup uid=\d+ \(new device\)', s.slog()))
    def setups(s): return len(re.findall(r'setup uid=\d+', s.slog()))

rows = []
def row(path, before, after, server, accounts, setups, note=''):
    rows.append((path, before, after, server, accounts, setups, note)); print(rows[-1], flush=True)

which = sys.argv[1:] or ['setup', 'key', 'net', 'plus']
if 'setup' in which:
    for f in ['500', '401', 'garbage', 'undecryptable', 'slow:16']:
        c = Case('setup_' + f.replace(':', ''))
        c.start_server({'setup': f})
        c.game(['--autoplay', '3'])
        earned = c.stored()['currencyData']['Chip']
        c.start_server()
        c.game([], until=r'setup data:[\s\S]*Launch: entering the game scene|Launch: entering the game scene[\s\S]*setup data:')
        row(f'setup answered {f} (3 levels earned)', earned, c.stored()['currencyData']['Chip'], c.server_chips(), c.accounts(), c.setups())
        c.stop()
if 'key' in which or 'net' in which:
    variants = []
    if 'key' in which: variants += ['missing key', 'empty key', 'key of other bytes']
    if 'net' in which: variants += ['damaged network record']
    for v in variants:
        c = Case(v.replace(' ', '_'))
        c.start_server()
        c.game(['--autoplay', '2'])
        j = c.stored(); reported = j['currencyData']['Chip']; held = reported + 500
        j['currencyData']['Chip'] = held
        if v == 'damaged network record': j['networkData'] = 'damaged'
        c.set_stored(j)
        kp = c.dir + '/data/secure.key'
        if v == 'missing key': os.remove(kp)
        if v == 'empty key': open(kp, 'w').close()
        if v == 'key of other bytes': open(kp, 'wb').write(b'\x11' * 32)
        c.game([], until=r'setup data:[\s\S]*Launch: entering the game scene|Launch: entering the game scene[\s\S]*setup data:')
        row(f'{v} (500 chips unreported)', held, c.stored()['currencyData']['Chip'], c.server_chips(), c.accounts(), c.setups(), f'server had {reported}')
        c.stop()
if 'plus' in which:
    for f in ['401', '401*2']:
        c = Case('plus_' + f.replace('*', 'x'))
        c.start_server({'plus': f})
        log = c.game(['--autoplay', '3'])
        won = [int(x) for x in re.findall(r'level \d+ won \(\d+ coins, (\d+) chips\)', log)]
        row(f'every "plus" answered {f} (3 levels)', '→'.join(map(str, won)), c.stored()['currencyData']['Chip'], c.server_chips(), c.accounts(), c.setups())
        c.stop()
print('\n| path | chips held before the registration | chips after | server holds | accounts made | registrations |')
for r in rows: print('| ' + ' | '.join(str(x) for x in r[:6]) + (' (' + r[6] + ')' if r[6] else '') + ' |')
