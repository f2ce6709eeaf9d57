// "How do you want to scan?": Smart Scan on the server while online, or the offline reader in the
// language written on the paper (the choice is remembered on the device).
import { useTranslation } from 'react-i18next';
import { useOnlineStatus } from '../core/ui/useMedia';
import { OCR_LANGUAGES, storeOfflineLanguage, type OcrLanguage } from './ocr';
import './visionTexts';

export type ScanMode = 'smart' | 'offline';

export function ScanChooser({ onChoose, language, onLanguageChange, dark = false }: {
  onChoose: (mode: ScanMode) => void;
  language: OcrLanguage;
  onLanguageChange: (lang: OcrLanguage) => void;
  dark?: boolean;
}) {
  const { t } = useTranslation();
  const online = useOnlineStatus();
  const card = `w-full rounded-lg border p-3 text-left disabled:opacity-50 ${dark ? 'border-gray-600 bg-gray-800 text-white' : 'bg-white hover:bg-indigo-50'}`;
  return (
    <section aria-label={t('vision.chooser.title')} className="space-y-2">
      <h3 className="font-semibold">{t('vision.chooser.title')}</h3>
      <button type="button" className={card} disabled={!online} onClick={() => onChoose('smart')}>
        <span className="font-semibold">{t('vision.chooser.smart')}</span> <span className="text-xs">{t('vision.chooser.online')}</span>
        <span className="block text-xs opacity-80">{online ? t('vision.chooser.smartNote') : t('vision.chooser.needsInternet')}</span>
      </button>
      <button type="button" className={card} onClick={() => onChoose('offline')}>
        <span className="font-semibold">{t('vision.chooser.offline')}</span>
        <span className="block text-xs opacity-80">{t('vision.chooser.offlineNote')}</span>
      </button>
      <fieldset className="text-sm">
        <legend>{t('vision.chooser.language')}</legend>
        <div className="flex flex-wrap gap-3">
          {OCR_LANGUAGES.map((l) => (
            <label key={l.key} className="flex items-center gap-1">
              <input type="radio" name="offline-scan-language" checked={language === l.key}
                onChange={() => (storeOfflineLanguage(l.key), onLanguageChange(l.key))} />
              {l.label}
            </label>
          ))}
        </div>
        {language !== 'en' && <p className="mt-1 text-xs opacity-80">{t('vision.chooser.otherLanguage')}</p>}
      </fieldset>
    </section>
  );
}
