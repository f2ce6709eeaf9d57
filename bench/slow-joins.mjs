// Keeps `n` realtime connections joining a store channel one join after another for `seconds`,
// each join held in a membership check the benchmark made slow. Prints the joins answered.
// Usage: node slow-joins.mjs <port> <anon key> <token> <store id> <n> <seconds>
import { createRequire } from 'node:module';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));
const WebSocket = createRequire(join(here, '..', 'cloud', 'tests', 'package.json'))('ws');
const [port, anon, token, store, n, seconds] = process.argv.slice(2);
const end = Date.now() + Number(seconds) * 1000;
let answered = 0;

async function joiner(i) {
  const ws = new WebSocket(`ws://127.0.0.1:${port}/realtime/v1/websocket?apikey=${anon}&vsn=1.0.0`);
  await new Promise((ok, fail) => ws.once('open', ok).once('error', fail));
  let k = 0;
  while (Date.now() < end) {
    const ref = `${i}-${k++}`;
    const topic = `realtime:store-sync:${store}`;
    const reply = new Promise((ok) => {
      const on = (m) => { if (JSON.parse(m).ref === ref) { ws.off('message', on); ok(); } };
      ws.on('message', on);
    });
    ws.send(JSON.stringify({ topic, event: 'phx_join', ref, join_ref: ref, payload: { config: { private: true }, access_token: token } }));
    await Promise.race([reply, new Promise((r) => setTimeout(r, 10_000))]);
    answered++;
    ws.send(JSON.stringify({ topic, event: 'phx_leave', ref: `${ref}-l`, join_ref: ref, payload: {} }));
  }
  ws.close();
}

await Promise.all(Array.from({ length: Number(n) }, (_, i) => joiner(i)));
console.log(answered);
