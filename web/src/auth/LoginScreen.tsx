// The sign-in screen: owners by e-mail (or Google), staff by phone and PIN, and the owner's
// registration with the e-mailed six-digit code.
import { useState, type FormEvent } from 'react';
import { useTranslation } from 'react-i18next';
import { PRODUCT_NAME } from '../core/env/buildSettings';
import { changeLanguage, normalizeLanguage, SUPPORTED_LANGUAGES } from '../core/i18n';
import { useAuth } from './AuthContext';
import { clearBusinessSetupDue, markBusinessSetupDue } from './businessSetupDue';
import { GoogleSetupForm } from './GoogleSetupForm';
import { GMAIL_ONLY_MESSAGE, GMAIL_REQUIRED_MESSAGE, checkOwnerEmail, checkOwnerMobile } from './ownerRules';
import { Field, PasswordInput } from './fields';
import './texts';

const messageOf = (err: unknown) => (err instanceof Error ? err.message : typeof err === 'string' ? err : '');
const inputClass = 'mt-1 w-full rounded-lg border border-gray-300 px-3 py-2 text-base focus:border-indigo-500 focus:outline-none';
const primary = 'w-full rounded-lg bg-indigo-600 px-4 py-2.5 font-semibold text-white hover:bg-indigo-700 disabled:opacity-60';
const linkClass = 'text-sm font-medium text-indigo-600 hover:underline';

function Notice({ kind, text }: { kind: 'error' | 'success'; text: string | null }) {
  if (!text) return null;
  return (
    <p role={kind === 'error' ? 'alert' : 'status'} className={`rounded-lg px-3 py-2 text-sm ${kind === 'error' ? 'bg-red-50 text-red-700' : 'bg-green-50 text-green-700'}`}>
      {text}
    </p>
  );
}

function OwnerSignIn({ onRegister }: { onRegister: () => void }) {
  const { t } = useTranslation();
  const { loginOwner, sendPasswordResetEmail, signInWithGoogle } = useAuth();
  const [email, setEmail] = useState('');
  const [password, setPassword] = useState('');
  const [busy, setBusy] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const [info, setInfo] = useState<string | null>(null);

  const submit = async (e: FormEvent) => {
    e.preventDefault();
    setError(null);
    setInfo(null);
    setBusy(true);
    try {
      await loginOwner(email, password);
    } catch (err) {
      const m = messageOf(err);
      setError(/Email not confirmed|verify/i.test(m) ? t('auth.verifyEmail') : m || t('auth.invalidEmailPassword'));
    } finally {
      setBusy(false);
    }
  };
  const forgot = async () => {
    setError(null);
    setInfo(null);
    if (!email.trim()) return setError(t('auth.enterEmailFirst'));
    try {
      await sendPasswordResetEmail(email);
      setInfo(t('auth.resetSent'));
    } catch {
      setError(t('auth.resetFailed'));
    }
  };
  const google = async () => {
    setError(null);
    try {
      await signInWithGoogle();
    } catch (err) {
      setError(messageOf(err) || t('auth.googleFailed'));
    }
  };
  return (
    <form onSubmit={submit} className="space-y-4" aria-label={t('auth.tabBusiness')}>
      <Field id="owner-email" label={t('auth.email')}>
        <input id="owner-email" type="email" autoComplete="email" value={email} onChange={(e) => setEmail(e.target.value)} placeholder={t('auth.emailPlaceholder')} className={inputClass} />
      </Field>
      <Field id="owner-password" label={t('auth.password')}>
        <PasswordInput id="owner-password" value={password} onChange={setPassword} autoComplete="current-password" />
      </Field>
      <Notice kind="error" text={error} />
      <Notice kind="success" text={info} />
      <button type="submit" className={primary} disabled={busy}>
        {busy ? t('auth.verifying') : t('auth.login')}
      </button>
      <div className="flex justify-between">
        <button type="button" className={linkClass} onClick={() => void forgot()}>
          {t('auth.forgotPassword')}
        </button>
      </div>
      <div className="flex items-center gap-3 text-xs text-gray-400">
        <span className="h-px flex-1 bg-gray-200" />
        {t('auth.or')}
        <span className="h-px flex-1 bg-gray-200" />
      </div>
      <button type="button" onClick={() => void google()} className="w-full rounded-lg border border-gray-300 px-4 py-2.5 font-medium text-gray-800 hover:bg-gray-50">
        {t('auth.continueWithGoogle')}
      </button>
      <p className="text-center">
        <button type="button" className={linkClass} onClick={onRegister}>
          {t('auth.noAccount')}
        </button>
      </p>
    </form>
  );
}

/** The language of the screens, chosen before signing in; the choice stays for the signed-in frame. */
function LanguageChoice() {
  const { t, i18n } = useTranslation();
  return (
    <select aria-label={t('settings.appLanguage')} value={normalizeLanguage(i18n.language)} onChange={(e) => void changeLanguage(e.target.value)}
      className="ml-auto rounded-lg border border-gray-300 bg-white px-2 py-1 text-sm">
      {SUPPORTED_LANGUAGES.map((l) => <option key={l.code} value={l.code}>{l.nativeName}</option>)}
    </select>
  );
}

function CodeEntry({ email, onBack }: { email: string; onBack: () => void }) {
  const { t } = useTranslation();
  const { verifyOwnerSignup } = useAuth();
  const [code, setCode] = useState('');
  const [busy, setBusy] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const submit = async (e: FormEvent) => {
    e.preventDefault();
    setError(null);
    setBusy(true);
    try {
      // marked before the code is checked: the signed-in frame may draw before this call returns
      markBusinessSetupDue(email);
      await verifyOwnerSignup(email, code);
    } catch (err) {
      clearBusinessSetupDue();
      const m = messageOf(err);
      setError(/expired|invalid/i.test(m) ? t('auth.codeWrong') : m || t('auth.codeWrong'));
    } finally {
      setBusy(false);
    }
  };
  return (
    <form onSubmit={submit} className="space-y-4" aria-label={t('auth.checkEmail')}>
      <h2 className="text-xl font-semibold">{t('auth.checkEmail')}</h2>
      <p className="text-sm text-gray-600">
        {t('auth.sentTo')} <strong>{email}</strong>
      </p>
      <p className="text-sm text-gray-600">{t('auth.clickLink')}</p>
      <Field id="signup-code" label={t('auth.codeLabel')}>
        <input id="signup-code" inputMode="numeric" autoComplete="one-time-code" maxLength={6} value={code} onChange={(e) => setCode(e.target.value.replace(/\D/g, '').slice(0, 6))} className={`${inputClass} tracking-widest`} />
      </Field>
      <Notice kind="error" text={error} />
      <button type="submit" className={primary} disabled={busy || code.length !== 6}>
        {busy ? t('auth.codeBusy') : t('auth.codeButton')}
      </button>
      <p className="text-center">
        <button type="button" className={linkClass} onClick={onBack}>
          {t('auth.backToLogin')}
        </button>
      </p>
    </form>
  );
}

function OwnerRegistration({ onDone, onBack }: { onDone: (email: string) => void; onBack: () => void }) {
  const { t } = useTranslation();
  const { createOwnerAccount } = useAuth();
  const [name, setName] = useState('');
  const [email, setEmail] = useState('');
  const [mobile, setMobile] = useState('');
  const [password, setPassword] = useState('');
  const [confirm, setConfirm] = useState('');
  const [emailError, setEmailError] = useState<string | null>(null);
  const [error, setError] = useState<string | null>(null);
  const [busy, setBusy] = useState(false);

  const checkEmail = (v: string) => setEmailError(v.includes('@') || v === '' ? checkOwnerEmail(v) : null);
  const submit = async (e: FormEvent) => {
    e.preventDefault();
    setError(null);
    const emailProblem = checkOwnerEmail(email);
    if (emailProblem) {
      setEmailError(emailProblem);
      return;
    }
    const m = checkOwnerMobile(mobile);
    if (m === 'format') return setError(t('auth.badMobile'));
    if (m === 'not_real') return setError(t('auth.notRealMobile'));
    if (password.length < 6) return setError(t('auth.passwordShort'));
    if (password !== confirm) return setError(t('auth.passwordsDiffer'));
    setBusy(true);
    try {
      const address = email.trim().toLowerCase();
      await createOwnerAccount(address, password, name, mobile);
      onDone(address);
    } catch (err) {
      const msg = messageOf(err);
      if (/gmail/i.test(msg)) setEmailError(GMAIL_ONLY_MESSAGE);
      setError(msg || t('auth.registrationFailed'));
    } finally {
      setBusy(false);
    }
  };
  return (
    <form onSubmit={submit} className="space-y-4" aria-label={t('auth.registerTitle')}>
      <div>
        <h2 className="text-xl font-semibold">{t('auth.registerTitle')}</h2>
        <p className="text-sm text-gray-500">{t('auth.registerSubtitle')}</p>
      </div>
      <Field id="reg-name" label={t('auth.businessName')}>
        <input id="reg-name" value={name} onChange={(e) => setName(e.target.value)} autoComplete="organization" className={inputClass} />
      </Field>
      <Field id="reg-email" label={t('auth.gmail')}>
        <input
          id="reg-email"
          type="email"
          value={email}
          autoComplete="email"
          placeholder={t('auth.emailPlaceholder')}
          onChange={(e) => {
            setEmail(e.target.value);
            if (e.target.value.includes('@')) checkEmail(e.target.value);
            else setEmailError(null);
          }}
          onBlur={() => checkEmail(email)}
          className={inputClass}
          aria-describedby="reg-email-error"
        />
        {emailError && (
          <p id="reg-email-error" className="mt-1 text-sm text-red-600">
            {emailError === GMAIL_ONLY_MESSAGE ? t('auth.gmailOnly') : emailError === GMAIL_REQUIRED_MESSAGE ? t('auth.gmailRequired') : emailError}
          </p>
        )}
      </Field>
      <Field id="reg-mobile" label={t('auth.mobile')}>
        <input id="reg-mobile" inputMode="numeric" value={mobile} onChange={(e) => setMobile(e.target.value.replace(/\D/g, '').slice(0, 10))} autoComplete="tel" className={inputClass} />
      </Field>
      <Field id="reg-password" label={t('auth.password')}>
        <PasswordInput id="reg-password" value={password} onChange={setPassword} autoComplete="new-password" />
      </Field>
      <Field id="reg-confirm" label={t('auth.confirmPassword')}>
        <PasswordInput id="reg-confirm" value={confirm} onChange={setConfirm} autoComplete="new-password" />
      </Field>
      <Notice kind="error" text={error} />
      <button type="submit" className={primary} disabled={busy}>
        {busy ? t('auth.creating') : t('auth.registerButton')}
      </button>
      <p className="text-center">
        <button type="button" className={linkClass} onClick={onBack}>
          {t('auth.haveAccount')}
        </button>
      </p>
    </form>
  );
}

function StaffSignIn() {
  const { t } = useTranslation();
  const { loginStaff } = useAuth();
  const [phone, setPhone] = useState('');
  const [pin, setPin] = useState('');
  const [busy, setBusy] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const submit = async (e: FormEvent) => {
    e.preventDefault();
    setError(null);
    setBusy(true);
    try {
      await loginStaff(phone, pin);
    } catch (err) {
      setError(messageOf(err) || t('auth.invalidPhonePin'));
    } finally {
      setBusy(false);
    }
  };
  return (
    <form onSubmit={submit} className="space-y-4" aria-label={t('auth.tabStaff')}>
      <Field id="staff-phone" label={t('auth.phone')}>
        <input id="staff-phone" inputMode="numeric" autoComplete="tel" value={phone} onChange={(e) => setPhone(e.target.value.replace(/\D/g, ''))} className={inputClass} />
      </Field>
      <Field id="staff-pin" label={t('auth.pin')}>
        <PasswordInput id="staff-pin" value={pin} onChange={(v) => setPin(v.replace(/\D/g, '').slice(0, 4))} autoComplete="current-password" />
      </Field>
      <Notice kind="error" text={error} />
      <button type="submit" className={primary} disabled={busy}>
        {busy ? t('auth.verifying') : t('auth.login')}
      </button>
    </form>
  );
}

type BusinessView = 'signin' | 'register' | 'code';

export function LoginScreen() {
  const { t } = useTranslation();
  const { pendingGoogleSetup } = useAuth();
  const [tab, setTab] = useState<'business' | 'staff'>('business');
  const [view, setView] = useState<BusinessView>('signin');
  const [registeredEmail, setRegisteredEmail] = useState('');
  const [notice, setNotice] = useState<string | null>(null);
  const tabs = [
    ['business', t('auth.tabBusiness')],
    ['staff', t('auth.tabStaff')],
  ] as const;
  return (
    <div className="flex min-h-screen items-center justify-center bg-gradient-to-br from-indigo-50 to-gray-100 p-4 font-sans text-gray-900" data-testid="login-screen">
      <div className="w-full max-w-md rounded-2xl bg-white p-6 shadow-xl">
        <header className="mb-5 flex items-center gap-3">
          <img src="/logo.png" alt="" className="h-10 w-10 rounded-lg" />
          <div>
            <h1 className="text-xl font-bold">{PRODUCT_NAME}</h1>
            <p className="text-sm text-gray-500">{t('auth.secureLogin')}</p>
          </div>
          <LanguageChoice />
        </header>
        {pendingGoogleSetup ? (
          <GoogleSetupForm />
        ) : (
          <>
            <div role="tablist" className="mb-5 grid grid-cols-2 rounded-lg bg-gray-100 p-1">
              {tabs.map(([key, label]) => (
                <button
                  key={key}
                  role="tab"
                  type="button"
                  aria-selected={tab === key}
                  onClick={() => {
                    setTab(key);
                    setNotice(null);
                    setView('signin');
                  }}
                  className={`rounded-md px-3 py-2 text-sm font-semibold ${tab === key ? 'bg-white text-indigo-700 shadow' : 'text-gray-600'}`}
                >
                  {label}
                </button>
              ))}
            </div>
            <div role="tabpanel">
              {tab === 'staff' ? (
                <StaffSignIn />
              ) : view === 'register' ? (
                <OwnerRegistration
                  onBack={() => setView('signin')}
                  onDone={(email) => {
                    setRegisteredEmail(email);
                    setNotice(t('auth.registered'));
                    setView('code');
                  }}
                />
              ) : view === 'code' ? (
                <>
                  <Notice kind="success" text={notice} />
                  <CodeEntry email={registeredEmail} onBack={() => setView('signin')} />
                </>
              ) : (
                <OwnerSignIn onRegister={() => setView('register')} />
              )}
            </div>
            <p className="mt-5 text-center text-xs text-gray-400">{t('auth.terms')}</p>
          </>
        )}
      </div>
    </div>
  );
}
