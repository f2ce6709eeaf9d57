// The LAN hub for browser tests: the hub runner of the native build (bin/hub_runner) on 127.0.0.1,
// a raw WebSocket client, and a fake camera picture of a QR code for Chromium.
import { spawn } from 'node:child_process';
import { writeFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { createInterface } from 'node:readline';
import { fileURLToPath } from 'node:url';
import QRCode from 'qrcode';
import WebSocket from 'ws';

const here = dirname(fileURLToPath(import.meta.url));
const repoRoot = process.env.KESTROVA_ROOT ? resolve(process.env.KESTROVA_ROOT) : resolve(here, '..', '..');
const buildDir = resolve(repoRoot, process.env.KESTROVA_BUILD ?? 'build');

/** Starts a hub with its own salt; answers { ip, port, ask(line), messages, stop() }. */
export async function startHub(pin) {
  const child = spawn(join(buildDir, 'bin', 'hub_runner'), ['--pin', pin], { stdio: ['pipe', 'pipe', 'pipe'] });
  const lines = createInterface({ input: child.stdout });
  const waiting = [];
  const messages = [];
  let stderr = '';
  child.stderr.on('data', (d) => { stderr += d; });
  lines.on('line', (line) => {
    if (line.startsWith('{"event"')) return void messages.push(JSON.parse(line));
    waiting.shift()?.(line);
  });
  const next = () => new Promise((ok, fail) => {
    waiting.push(ok);
    child.once('exit', (code) => fail(new Error(`hub_runner ended (${code}): ${stderr}`)));
  });
  const first = JSON.parse(await next());
  return {
    ...first,
    messages,
    ask: async (line) => {
      const answer = next();
      child.stdin.write(`${line}\n`);
      return answer;
    },
    stop: () => new Promise((ok) => {
      if (child.exitCode !== null) return ok();
      child.once('exit', ok);
      child.stdin.end('quit\n');
      setTimeout(() => child.kill('SIGKILL'), 2000).unref();
    }),
  };
}

/** A raw device on the hub, signed in with the PIN; answers { token, salt, send(frame), close() }. */
export async function rawDevice(port, pin) {
  const ws = new WebSocket(`ws://127.0.0.1:${port}`);
  await new Promise((ok, fail) => { ws.once('open', ok); ws.once('error', fail); });
  ws.send(JSON.stringify({ type: 'auth_staff_pin', pin, staff_name: 'Raw', staff_id: 'raw', device_model: 'node' }));
  const ok = await new Promise((done) => ws.once('message', (d) => done(JSON.parse(String(d)))));
  if (ok.type !== 'auth_ok') throw new Error(`raw device refused: ${JSON.stringify(ok)}`);
  return { token: ok.session_token, salt: ok.lan_salt_b64, send: (frame) => ws.send(JSON.stringify(frame)), close: () => ws.close() };
}

/** A still YUV4MPEG2 picture of the text as a QR code, for --use-file-for-fake-video-capture. */
export function qrVideo(text, path) {
  const W = 640, H = 480;
  const qr = QRCode.create(text, { errorCorrectionLevel: 'M' });
  const n = qr.modules.size;
  const scale = Math.floor(Math.min(W, H) / (n + 8));
  const side = (n + 8) * scale;
  const x0 = Math.floor((W - side) / 2), y0 = Math.floor((H - side) / 2);
  const y = Buffer.alloc(W * H, 235);
  for (let r = 0; r < n; r++) {
    for (let c = 0; c < n; c++) {
      if (!qr.modules.get(r, c)) continue;
      for (let dy = 0; dy < scale; dy++) {
        const row = (y0 + (r + 4) * scale + dy) * W + x0 + (c + 4) * scale;
        y.fill(16, row, row + scale);
      }
    }
  }
  const chroma = Buffer.alloc((W / 2) * (H / 2), 128);
  const frame = Buffer.concat([Buffer.from('FRAME\n'), y, chroma, chroma]);
  writeFileSync(path, Buffer.concat([Buffer.from(`YUV4MPEG2 W${W} H${H} F10:1 Ip A1:1 C420jpeg\n`), frame, frame]));
  return path;
}

/** A change sealed as a device of the hub with that PIN and salt would seal it. */
export async function sealAs(pin, saltB64, change) {
  const { subtle } = globalThis.crypto;
  const base = await subtle.importKey('raw', new TextEncoder().encode(pin), 'PBKDF2', false, ['deriveKey']);
  const key = await subtle.deriveKey({ name: 'PBKDF2', hash: 'SHA-256', salt: Buffer.from(saltB64, 'base64'), iterations: 100_000 }, base,
    { name: 'AES-GCM', length: 256 }, false, ['encrypt']);
  const iv = globalThis.crypto.getRandomValues(new Uint8Array(12));
  const body = JSON.stringify({ ...change, msg_id: globalThis.crypto.randomUUID(), timestamp: Date.now() });
  const sealed = new Uint8Array(await subtle.encrypt({ name: 'AES-GCM', iv }, key, new TextEncoder().encode(body)));
  return Buffer.concat([Buffer.from(iv), Buffer.from(sealed)]).toString('base64');
}
