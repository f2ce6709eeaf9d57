// The first screen after the splash, its language switch and the packaged fonts.
import assert from 'node:assert/strict';
import { join } from 'node:path';

async function fontLoaded(page, family, sample) {
  return page.evaluate(
    async ([fam, text]) => {
      await document.fonts.ready;
      const faces = await document.fonts.load(`16px "${fam}"`, text);
      return faces.some((f) => f.family.replace(/"/g, '') === fam && f.status === 'loaded');
    },
    [family, sample],
  );
}

async function chooseLanguage(page, code) {
  await page.selectOption('#app-language', code);
  await page.waitForFunction((c) => document.documentElement.lang === c, code);
}

export const tests = [
  {
    name: 'replaces the splash, switches to Hindi and Kannada and renders their scripts',
    async run({ page, origin, artifactsDir, consoleLines }) {
      await page.goto(origin + '/');
      await page.waitForSelector('[data-testid="first-screen"]');
      assert.equal(await page.locator('#app-splash').count(), 0, 'the splash is gone');
      assert.equal(await page.textContent('label[for="app-language"]'), 'App Language');

      await chooseLanguage(page, 'hi');
      assert.equal(await page.textContent('h1'), 'फिर से स्वागत है');
      await page.getByText('भाषा बदल दी गई। बदलाव तुरंत लागू हैं।').waitFor();
      assert.ok(await fontLoaded(page, 'Noto Sans Devanagari', 'नया चालान'), 'the Devanagari font loads from the build');
      await page.screenshot({ path: join(artifactsDir, 'first-screen-hi.png') });

      await chooseLanguage(page, 'kn');
      assert.equal(await page.textContent('h1'), 'ಮರಳಿ ಸ್ವಾಗತ');
      assert.ok(await fontLoaded(page, 'Noto Sans Kannada', 'ಹೊಸ ಇನ್ವಾಯ್ಸ್'), 'the Kannada font loads from the build');
      assert.ok(await fontLoaded(page, 'Material Icons Round', 'receipt_long'), 'the icon font loads from the build');
      await page.screenshot({ path: join(artifactsDir, 'first-screen-kn.png') });

      assert.ok(
        consoleLines.some((l) => l.includes('[Storage] Persistent storage')),
        `the storage request is logged; console was:\n${consoleLines.join('\n')}`,
      );
    },
  },
  {
    name: 'keeps the chosen language across a reload and ignores an unsupported stored code',
    async run({ page, origin }) {
      await page.goto(origin + '/');
      await page.waitForSelector('[data-testid="first-screen"]');
      await chooseLanguage(page, 'kn');
      await page.reload();
      await page.waitForSelector('[data-testid="first-screen"]');
      assert.equal(await page.textContent('label[for="app-language"]'), 'ಆ್ಯಪ್ ಭಾಷೆ');
      assert.equal(await page.inputValue('#app-language'), 'kn');

      await page.evaluate(() => localStorage.setItem('kestrova_language', 'ta'));
      await page.reload();
      await page.waitForSelector('[data-testid="first-screen"]');
      assert.equal(await page.textContent('label[for="app-language"]'), 'App Language');
      assert.equal(await page.inputValue('#app-language'), 'en');
    },
  },
];
