// Run in the real window by the OCR test: starts the shipped text reader from the app's own ocr/
// folder (worker, engine, language data) the way the bill scanner does, reads the photo the test
// left in the temporary folder, and writes what it read (or the failure) back there. English comes
// gzip-compressed from ocr/; Hindi and Kannada (ocr-langs.txt, e.g. "kan+eng") from ocr/lang as they are.
(async () => {
  const I = window.__KESTROVA_INTERNALS__;
  const temp = { baseDir: 'Temp' };
  const save = (value) => I.invoke('plugin:fs|write_file',
    { path: 'ocr-result.json', data: Array.from(new TextEncoder().encode(JSON.stringify(value))), options: temp });
  const url = (file) => new URL(`/ocr/${file}`, document.baseURI).href;
  const steps = [];
  try {
    const photo = new Uint8Array(await I.invoke('plugin:fs|read_file', { path: 'ocr-photo.png', options: temp }));
    const langs = new TextDecoder().decode(new Uint8Array(await I.invoke('plugin:fs|read_file', { path: 'ocr-langs.txt', options: temp }))).trim() || 'eng';
    const separate = langs !== 'eng';
    const simd = WebAssembly.validate(new Uint8Array([0, 97, 115, 109, 1, 0, 0, 0, 1, 5, 1, 96, 0, 1, 123, 3, 2, 1, 0,
      10, 10, 1, 8, 0, 65, 0, 253, 15, 253, 98, 11]));
    const worker = new Worker(url('worker.min.js'));
    const pending = new Map();
    worker.onerror = (e) => { for (const p of pending.values()) p.reject(new Error(`worker: ${e.message || 'did not start'}`)); };
    worker.onmessage = ({ data: m }) => {
      const p = pending.get(`${m.action}-${m.jobId}`);
      if (!p || m.status === 'progress') return;
      pending.delete(`${m.action}-${m.jobId}`);
      if (m.status === 'resolve') p.resolve(m.data); else p.reject(new Error(String(m.data)));
    };
    let job = 0;
    const run = (action, payload) => new Promise((resolve, reject) => {
      job += 1;
      pending.set(`${action}-${job}`, { resolve, reject });
      worker.postMessage({ workerId: 'shell-ocr', jobId: job, action, payload });
    });
    await run('load', { options: { lstmOnly: true, corePath: url(simd ? 'tesseract-core-simd-lstm.wasm.js' : 'tesseract-core-lstm.wasm.js'), logging: false } });
    steps.push('engine');
    await run('loadLanguage', { langs, options: { langPath: url(separate ? 'lang' : '').replace(/\/$/, ''), dataPath: null, cachePath: null, cacheMethod: 'none', gzip: !separate, lstmOnly: true } });
    steps.push('data');
    await run('initialize', { langs, oem: 1, config: {} });
    steps.push('ready');
    const read = await run('recognize', { image: photo, options: {}, output: { text: true } });
    await save({ steps, simd, langs, text: read.text });
  } catch (e) {
    await save({ steps, failed: String(e && e.message || e) });
  }
})();
