// @vitest-environment happy-dom
import { afterEach, describe, expect, it, vi } from 'vitest';
import { setPlatform } from '../platform';
import { createTestPlatform } from '../platform/testing';
import { saveFileToDevice } from './saveFile';

afterEach(() => setPlatform(null));

describe('saveFileToDevice', () => {
  it('on the Android shell goes through the app cache, and hands Downloads the clean name', async () => {
    const p = createTestPlatform({ nativeShell: true, userAgent: 'Mozilla/5.0 (Linux; Android 14) Kestrova' });
    p.handle('plugin:fs|write_file', () => null);
    p.handle('plugin:path|resolve_directory', () => '/cache');
    p.handle('plugin:path|join', (a) => (a.paths as string[]).join('/'));
    p.handle('plugin:contactpicker|save_pdf_to_downloads', () => ({ status: 'saved' }));
    setPlatform(p);
    const toast = vi.fn();
    await saveFileToDevice('GSTR1 full/09.xlsx', new Uint8Array([1, 2, 3]), 'application/x', { showToast: toast });
    const write = p.calls.find((c) => c.cmd === 'plugin:fs|write_file')!;
    expect(write.args.path).toMatch(/^dl_\d+_[0-9a-z]{5}_GSTR1_full_09\.xlsx$/);
    expect(write.args.data).toEqual([1, 2, 3]);
    const save = p.calls.find((c) => c.cmd === 'plugin:contactpicker|save_pdf_to_downloads')!;
    expect(save.args.payload).toEqual({ sourcePath: `/cache/${write.args.path}`, fileName: 'GSTR1_full_09.xlsx', mimeType: 'application/x', openAfterSave: true });
    expect(toast).toHaveBeenCalledWith('Saved to Downloads: GSTR1_full_09.xlsx', 'success');
  });

  it('passes a failing command on to the caller', async () => {
    const p = createTestPlatform({ nativeShell: true, userAgent: 'android' });
    p.handle('plugin:fs|write_file', () => { throw new Error('disk full'); });
    setPlatform(p);
    await expect(saveFileToDevice('a.json', '{}')).rejects.toThrow('disk full');
  });

  it('elsewhere starts a download of the bytes under the clean name', async () => {
    setPlatform(createTestPlatform());
    const clicked: HTMLAnchorElement[] = [];
    const click = vi.spyOn(HTMLAnchorElement.prototype, 'click').mockImplementation(function (this: HTMLAnchorElement) { clicked.push(this); });
    await saveFileToDevice('Tally masters.xml', '<x/>', 'application/xml');
    expect(clicked[0].download).toBe('Tally_masters.xml');
    expect(clicked[0].rel).toBe('noopener');
    click.mockRestore();
  });
});
