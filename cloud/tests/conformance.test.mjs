// Protocol conformance as data: each file in cases/ is one request and the answer expected for it.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readdirSync, readFileSync } from 'node:fs';
import { url, anonKey, serviceKey } from './helpers.mjs';

const dir = new URL('./cases/', import.meta.url);
for (const file of readdirSync(dir).filter((f) => f.endsWith('.json')).sort()) {
  const c = JSON.parse(readFileSync(new URL(file, dir)));
  test(file.replace(/\.json$/, ''), async () => {
    const { method, path, as, headers = {}, body } = c.request;
    const key = { anon: anonKey, service: serviceKey }[as];
    const h = { ...headers };
    if (key) Object.assign(h, { apikey: key, Authorization: `Bearer ${key}` });
    if (body !== undefined) h['Content-Type'] = 'application/json';
    const res = await fetch(url + path, { method, headers: h, body: body === undefined ? undefined : JSON.stringify(body), redirect: 'manual' });
    assert.equal(res.status, c.expect.status);
    for (const [k, v] of Object.entries(c.expect.headers ?? {})) assert.equal(res.headers.get(k), v, k);
    const text = await res.text();
    if ('body' in c.expect) assert.deepEqual(JSON.parse(text), c.expect.body);
    if (c.expect.bodyIncludes) {
      const got = JSON.parse(text);
      for (const [k, v] of Object.entries(c.expect.bodyIncludes)) assert.deepEqual(got[k], v, k);
    }
  });
}
