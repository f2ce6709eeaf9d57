import { describe, expect, it } from 'vitest';
import { i18n } from '../core/i18n';
import { buildProductLabel } from './labels/productLabel';
import { PrintError } from './printError';
import { labelWarningText, printErrorText } from './texts';

describe('printing texts', () => {
  it('shows errors and label warnings in the chosen language, English by default', async () => {
    const err = new PrintError('TEXT_RENDERING', 'Invalid bitmap byte count.');
    const warning = buildProductLabel({ name: 'Soap', barcode: '8901234567890' }, '25x15').warnings[0];
    expect(printErrorText(err)).toBe(err.message);
    expect(labelWarningText(warning)).toBe(warning.message);
    await i18n.changeLanguage('hi');
    expect(printErrorText(err)).toBe('लेबल का टेक्स्ट नहीं बन सका। फ़ॉन्ट जाँचें और फिर से कोशिश करें। (Invalid bitmap byte count.)');
    expect(labelWarningText(warning)).toContain('"8901234567890"');
    expect(labelWarningText(warning)).toContain('25 mm');
    await i18n.changeLanguage('kn');
    expect(printErrorText(new PrintError('PAPER_OUT'))).toBe('ಪ್ರಿಂಟರ್‌ನಲ್ಲಿ ಕಾಗದ ಅಥವಾ ಲೇಬಲ್ ಮುಗಿದಿದೆ. ಹೊಸ ರೋಲ್ ಹಾಕಿ ಮತ್ತೆ ಪ್ರಯತ್ನಿಸಿ.');
    await i18n.changeLanguage('en');
  });

  it('maps an unknown code to UNKNOWN and appends a detail once', () => {
    expect(new PrintError('NOPE').code).toBe('UNKNOWN');
    expect(new PrintError('WRONG_PROTOCOL', 'unknown language dpl').message).toMatch(/\(unknown language dpl\)$/);
    expect(new PrintError('NETWORK_NO_HOST', 'No network printer IP address is set.').message).toBe('No network printer IP address is set.');
  });
});
